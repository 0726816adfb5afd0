#pragma once
#include <QObject>
#include <QPointer>

class QPrinter;
class QWidget;

namespace mirevo {

class PatternWorkspace;

// File > Print...: the pattern on paper (or in a PDF, the print dialog's file output, through
// the same painting) at a chosen physical width, once in the middle of the page or tiled over
// it, with the crop marks the preference asks for.
class PatternPrinter : public QObject {
    Q_OBJECT
public:
    static constexpr double kDefaultWidthCentimetres = 15.0;
    // The picture painted is rendered at no more than this: paper shows no finer detail, and
    // the preview stays quick.
    static constexpr int kRenderDotsPerInch = 300;

    PatternPrinter(PatternWorkspace& workspace, QObject* parent = nullptr);

    double widthCentimetres() const { return widthCentimetres_; }
    void setWidthCentimetres(double width) { widthCentimetres_ = width; }
    bool tiled() const { return tiled_; }
    void setTiled(bool tiled) { tiled_ = tiled; }

    // Paints one page; false when the printer could not be painted on.
    bool paint(QPrinter* printer) const;
    // The preview with the size and tiling above it; printing goes on from there.
    void showPreview(QWidget* parent);

private:
    PatternWorkspace& workspace_;
    double widthCentimetres_ = kDefaultWidthCentimetres;
    bool tiled_ = false;
};

}  // namespace mirevo
