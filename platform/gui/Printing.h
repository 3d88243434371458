#pragma once

#include <QRectF>
#include <QString>

class QImage;
class QPrinter;
class QSize;

namespace quantix {

// Where a picture of a window goes when printed. The window hands over its picture and the
// screen's dots per inch for the picture's pixels; the target prints it as one job of one page,
// at the top left of the printable area, at about its screen size on paper.
class IPrintTarget {
public:
    virtual ~IPrintTarget();
    virtual void PrintImage(const QImage& image, qreal screenDpiX, qreal screenDpiY) = 0;
};

// The system's default printer, without a dialog. Fails with a quantix::Exception, printing
// nothing, when no default printer is set up or the printer cannot be started.
class DefaultPrinterTarget : public IPrintTarget {
public:
    void PrintImage(const QImage& image, qreal screenDpiX, qreal screenDpiY) override;
};

// A PDF file at a fixed resolution; remembers where it put the last picture.
class PdfPrintTarget : public IPrintTarget {
public:
    explicit PdfPrintTarget(QString fileName, int resolution = 300);
    void PrintImage(const QImage& image, qreal screenDpiX, qreal screenDpiY) override;

    const QString& fileName() const { return m_fileName; }
    int resolution() const { return m_resolution; }
    // Rectangle of the last picture in printer pixels, relative to the printable area.
    QRectF lastPlacement() const { return m_lastPlacement; }

private:
    QString m_fileName;
    int m_resolution;
    QRectF m_lastPlacement;
};

// Size on the printer of a picture of `imageSize` screen pixels: each side scaled by the
// printer's dots per inch over the screen's.
QRectF printPlacement(const QSize& imageSize, qreal printerDpiX, qreal printerDpiY,
                      qreal screenDpiX, qreal screenDpiY);

// Prints `image` on `printer` as one page; returns the rectangle it filled. The printer must
// be set up; throws a quantix::Exception when it cannot be started.
QRectF printImageOn(QPrinter& printer, const QImage& image, qreal screenDpiX, qreal screenDpiY);

} // namespace quantix
