#include "app/common/alertprompt.h"

#include <algorithm>
#include <array>

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "app/common/localizedstrings.h"

namespace mirevo {

namespace {
constexpr std::array<std::pair<AlertPrompt::Kind, QMessageBox::Icon>, 4> kIcons{{
    {AlertPrompt::Kind::Question, QMessageBox::Question},
    {AlertPrompt::Kind::Destructive, QMessageBox::Warning},
    {AlertPrompt::Kind::Failure, QMessageBox::Critical},
    {AlertPrompt::Kind::Information, QMessageBox::Information},
}};

// The width of the longest line the text would take unwrapped.
int naturalWidth(const QFontMetrics& fm, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}
}  // namespace

QMessageBox::Icon AlertPrompt::iconFor(Kind kind) {
    for (const auto& [k, icon] : kIcons)
        if (k == kind) return icon;
    return QMessageBox::Critical;
}

void AlertPrompt::dress(QMessageBox* box, Kind kind, const QString& titleText,
                        const QString& descText) {
    box->setIcon(iconFor(kind));
    // Texts may carry file names: never read as markup.
    box->setTextFormat(Qt::PlainText);
    box->setText(titleText);
    box->setInformativeText(descText);
    // The title bar names who asks; the question itself is the box's main text.
    box->setWindowTitle(LocalizedStrings::text("kAppName"));
    if (auto* main = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        QFont bold = main->font();
        bold.setBold(true);
        main->setFont(bold);
    }
    if (auto* desc = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
        desc->setTextFormat(Qt::PlainText);
        // The box sizes itself to its unwrapped main text, so a short question would squeeze
        // its description into a narrow column; let a line hold a comfortable measure instead.
        const QFontMetrics fm(desc->font());
        desc->setMinimumWidth(
            std::min(naturalWidth(fm, descText), kLineCharacters * fm.averageCharWidth()));
    }
}

QMessageBox* AlertPrompt::postWarningAlert(QWidget* anchorOwner, Kind kind,
                                           const QString& withTitleText, const QString& descText,
                                           const QString& okButtonText,
                                           const QString& cancelButtonText,
                                           std::function<void()> okHandler,
                                           std::function<void()> cancelHandler) {
    QWidget* window = anchorOwner != nullptr ? anchorOwner->window() : nullptr;
    auto* box = new QMessageBox(window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    dress(box, kind, withTitleText, descText);
    QPushButton* first = nullptr;
    if (!okButtonText.isEmpty()) first = box->addButton(okButtonText, QMessageBox::AcceptRole);
    QPushButton* cancel = nullptr;
    if (!cancelButtonText.isEmpty())
        cancel = box->addButton(cancelButtonText, QMessageBox::RejectRole);
    if (first == nullptr && cancel == nullptr) {
        // A box without buttons gets the platform's own OK, which is then the first button.
        first = box->addButton(QMessageBox::Ok);
    }
    if (first == nullptr) first = cancel;  // the first button is then the cancel button
    if (first != nullptr) box->setDefaultButton(first);
    if (cancel != nullptr) box->setEscapeButton(cancel);
    QPointer<QPushButton> firstButton(first);
    const bool firstIsOk = !okButtonText.isEmpty() || cancel == nullptr;
    QObject::connect(box, &QMessageBox::finished, box,
                     [box, firstButton, firstIsOk, okHandler = std::move(okHandler),
                      cancelHandler = std::move(cancelHandler)](int) {
                         const bool choseFirst =
                             firstButton != nullptr && box->clickedButton() == firstButton;
                         if (choseFirst && firstIsOk) {
                             if (okHandler) okHandler();
                         } else if (cancelHandler) {
                             cancelHandler();
                         }
                     });
    box->setWindowModality(window != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    box->open();
    return box;
}

}  // namespace mirevo
