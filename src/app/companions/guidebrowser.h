#pragma once
#include <QTextBrowser>

namespace mirevo {

// The guide's text. Its pictures are made at twice the size the page shows them; this scales
// each to the screen's pixel ratio with a proper filter, since the page itself would draw them
// point-sampled, which turns a pattern into noise. A table of pictures rounds its columns up and
// may come out a pixel wider than the page: that gets no scroll bar.
class GuideBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit GuideBrowser(QWidget* parent = nullptr);

    QVariant loadResource(int type, const QUrl& name) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitScrollBar();
};

}  // namespace mirevo
