/*
 * Answers a file dialog's icon and type queries from QFileInfo's flags and the name's extension,
 * through one static provider that applyTo() shares out. Roots are tested before directories
 * because a root is a directory too.
 */
#include "app/common/nameonlyiconprovider.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMimeDatabase>

#include "app/common/localizedstrings.h"

namespace mirevo {

NameOnlyIconProvider::NameOnlyIconProvider() {
    setOptions(QFileIconProvider::DontUseCustomDirectoryIcons);
}

// Overriding one icon() overload hides the other, so this forward keeps the IconType form callable
// below.
QIcon NameOnlyIconProvider::icon(IconType type) const { return QFileIconProvider::icon(type); }

QIcon NameOnlyIconProvider::icon(const QFileInfo& info) const {
    if (info.isRoot()) return icon(QAbstractFileIconProvider::Drive);
    if (info.isDir()) return icon(QAbstractFileIconProvider::Folder);
    return icon(QAbstractFileIconProvider::File);
}

QString NameOnlyIconProvider::type(const QFileInfo& info) const {
    if (info.isRoot()) return QFileIconProvider::type(info);  // "Drive", from the name alone
    if (info.isDir()) return LocalizedStrings::text("kFileTypeFolder");
    // Catches FIFOs and devices; a missing file still gets a type from its extension.
    if (!info.isFile() && info.exists()) return LocalizedStrings::text("kFileTypeSpecial");
    return QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension).comment();
}

void NameOnlyIconProvider::applyTo(QFileDialog* dialog) {
    static NameOnlyIconProvider provider;
    dialog->setIconProvider(&provider);
}

}  // namespace mirevo
