#pragma once
#include <QFileIconProvider>

class QFileDialog;

namespace mirevo {

// Icons and type names for a file dialog from a file's name and kind alone. Qt's own provider
// opens each file to guess its type, on the main thread: a FIFO or a device such as /proc/kmsg
// then blocks the whole application, where no signal's quit can reach it.
class NameOnlyIconProvider : public QFileIconProvider {
public:
    NameOnlyIconProvider();

    QIcon icon(IconType type) const override;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

    // Gives the dialog the shared provider (it outlives every dialog).
    static void applyTo(QFileDialog* dialog);
};

}  // namespace mirevo
