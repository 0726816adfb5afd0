/*
 * Builds activities, keeps one of them as current, and moves them to and from a small JSON file.
 * Starting an activity stores it in process-wide state, lets the registered handler change it,
 * then writes it out; stopping that same activity clears the state and deletes the file. Reading
 * runs the other way: open, check, parse, validate each field, then build through makeActivity. An
 * activity read back does not become current until it is started.
 */
#include "platform/services/handoffactivities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStringList>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mirevo {

namespace {
// Created on first use and returned by reference, so callers can assign to or reset the one shared
// slot.
std::shared_ptr<HandoffActivity>& current() {
    static std::shared_ptr<HandoffActivity> activity;
    return activity;
}
std::function<void(HandoffActivity&)>& beforePublishHandler() {
    static std::function<void(HandoffActivity&)> handler;
    return handler;
}
bool fail(QString* error, const QString& why) {
    if (error != nullptr) *error = why;
    return false;
}
}  // namespace

QString HandoffActivities::typeFor(const QString& applicationId, const QString& activityId) {
    return applicationId + QLatin1Char('.') + activityId;
}

// "org.app.play" gives "play" and "play" alone gives none, while "app." gives an empty string,
// because split keeps empty parts.
std::optional<QString> HandoffActivities::activityIdOfType(const QString& activityType) {
    const QStringList parts = activityType.split(QLatin1Char('.'));
    if (parts.size() < 2) return std::nullopt;
    return parts.last();
}

std::shared_ptr<HandoffActivity> HandoffActivities::makeActivity(const QString& activityType,
                                                                 const QString& activityTitle,
                                                                 const QVariantMap& userInfo) {
    return makeActivity(activityType, activityTitle, QString(), userInfo);
}

// The phrase is ignored, so both overloads build the same activity. The type also serves as the
// persistent identifier.
std::shared_ptr<HandoffActivity> HandoffActivities::makeActivity(const QString& activityType,
                                                                 const QString& activityTitle,
                                                                 const QString&,
                                                                 const QVariantMap& userInfo) {
    auto activity = std::make_shared<HandoffActivity>(activityType);
    activity->setPersistentIdentifier(activityType);
    activity->setTitle(activityTitle);
    activity->setUserInfo(userInfo);
    activity->setEligibleForHandoff(true);
    activity->setEligibleForSearch(false);
    activity->setEligibleForPublicIndexing(false);
    return activity;
}

void HandoffActivities::startCurrentActivity(const std::shared_ptr<HandoffActivity>& activity) {
    if (!activity) return;
    // Set before publishing, so a handler that asks for currentActivity() already sees the new
    // one. It stays current even if the file cannot be written.
    current() = activity;
    publishActivity(*activity);
}

void HandoffActivities::stopCurrentActivity(const std::shared_ptr<HandoffActivity>& activity) {
    // Compared by pointer: stopping an older activity after a newer one has started must not
    // delete the newer one's file.
    if (!activity || current() != activity) return;
    current().reset();
    QFile::remove(currentActivityFilePath());
}

std::shared_ptr<HandoffActivity> HandoffActivities::currentActivity() { return current(); }

void HandoffActivities::setBeforePublishHandler(std::function<void(HandoffActivity&)> handler) {
    beforePublishHandler() = std::move(handler);
}

QString HandoffActivities::currentActivityFilePath() {
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative value would make the location depend on the working directory, so it is treated
    // as unset.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/mirevo/current-activity.json");
}

bool HandoffActivities::publishActivity(HandoffActivity& activity) {
    // Runs before the JSON is built, so the handler's changes reach the file. Calling an empty
    // std::function would throw, hence the test.
    if (beforePublishHandler()) beforePublishHandler()(activity);
    return publishActivityToFile(activity, currentActivityFilePath());
}

bool HandoffActivities::publishActivityToFile(const HandoffActivity& activity,
                                              const QString& path) {
    QJsonObject info;
    // Values are written as text (a number 3 becomes "3"), since the reader accepts only strings
    // here.
    for (auto it = activity.userInfo().cbegin(); it != activity.userInfo().cend(); ++it)
        info.insert(it.key(), it.value().toString());
    const QJsonObject root{
        {"type", activity.activityType()}, {"title", activity.title()}, {"userInfo", info}};
    // QSaveFile does not create missing folders.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(QJsonDocument(root).toJson(QJsonDocument::Indented));
    // A failed write is remembered by QSaveFile and makes commit() return false, leaving any
    // earlier file in place.
    return file.commit();
}

std::shared_ptr<HandoffActivity> HandoffActivities::readActivityFromFile(const QString& path,
                                                                         QString* error) {
    // Opened without waiting and read only when it is a regular file: a FIFO or a device given
    // as FILE would block the application before its window is up.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        fail(error, QStringLiteral("cannot open the file"));
        return nullptr;
    }
    struct stat status {};
    // Checks the opened descriptor rather than the path, so the file tested is the one read even
    // if the path is replaced meanwhile.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        fail(error, QStringLiteral("not a regular file"));
        return nullptr;
    }
    QFile file;
    // From here the QFile closes the descriptor on every return; before this, each failing exit
    // closes it itself.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        fail(error, QStringLiteral("cannot open the file"));
        return nullptr;
    }
    // One byte more than allowed tells an oversized file from one exactly at the limit.
    const QByteArray bytes = file.read(kMaxActivityFileBytes + 1);
    if (bytes.size() > kMaxActivityFileBytes) {
        fail(error, QStringLiteral("the file is too large"));
        return nullptr;
    }
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        fail(error, QStringLiteral("the file is not a JSON object"));
        return nullptr;
    }
    const QJsonObject root = doc.object();
    const QJsonValue type = root.value("type");
    const QJsonValue title = root.value("title");
    const QJsonValue info = root.value("userInfo");
    // Lengths count UTF-16 units: 1024 passes, 1025 is refused.
    if (!type.isString() || type.toString().isEmpty() || type.toString().size() > kMaxTextLength) {
        fail(error, QStringLiteral("the activity type is missing or not a text"));
        return nullptr;
    }
    // A missing title is allowed and ends up empty, but a JSON null is not undefined and is
    // refused.
    if (!title.isUndefined() && (!title.isString() || title.toString().size() > kMaxTextLength)) {
        fail(error, QStringLiteral("the title is not a text"));
        return nullptr;
    }
    if (!info.isUndefined() && !info.isObject()) {
        fail(error, QStringLiteral("the user information is not an object"));
        return nullptr;
    }
    // Missing user information becomes an empty object, so the loop below does nothing.
    const QJsonObject infoObject = info.toObject();
    if (infoObject.size() > kMaxUserInfoEntries) {
        fail(error, QStringLiteral("the user information has too many entries"));
        return nullptr;
    }
    QVariantMap userInfo;
    for (auto it = infoObject.constBegin(); it != infoObject.constEnd(); ++it) {
        // One bad entry refuses the whole file; numbers and nested objects are not converted.
        if (!it.value().isString() || it.key().size() > kMaxTextLength ||
            it.value().toString().size() > kMaxTextLength) {
            // The key may itself be what is too long, so the message shows at most 64 units of it.
            fail(error, QStringLiteral("the user information entry \"%1\" is not a short text")
                            .arg(it.key().left(64)));
            return nullptr;
        }
        userInfo.insert(it.key(), it.value().toString());
    }
    // The eligibility flags come from makeActivity, so nothing in the file can set them.
    return makeActivity(type.toString(), title.toString(), userInfo);
}

}  // namespace mirevo
