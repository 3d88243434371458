#include "platform/gui/Printing.h"

#include "platform/Exception.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSize>

namespace quantix {

namespace {

// A screen that reports no density is taken as the usual 96 dpi rather than dividing by zero.
constexpr qreal kFallbackScreenDpi = 96.0;

qreal usableDpi(qreal dpi) {
    return dpi > 0 ? dpi : kFallbackScreenDpi;
}

} // namespace

IPrintTarget::~IPrintTarget() = default;

QRectF printPlacement(const QSize& imageSize, qreal printerDpiX, qreal printerDpiY,
                      qreal screenDpiX, qreal screenDpiY) {
    return QRectF(0, 0, imageSize.width() * printerDpiX / usableDpi(screenDpiX),
                  imageSize.height() * printerDpiY / usableDpi(screenDpiY));
}

QRectF printImageOn(QPrinter& printer, const QImage& image, qreal screenDpiX, qreal screenDpiY) {
    // The painter's origin is the top left of the printable area (the printer is not in
    // full-page mode), and beginning it starts the one job and its first page.
    printer.setFullPage(false);
    QPainter painter;
    if (!painter.begin(&printer)) throw Exception("The printer could not be started.");
    const QRectF placement = printPlacement(image.size(), printer.logicalDpiX(),
                                            printer.logicalDpiY(), screenDpiX, screenDpiY);
    if (!image.isNull()) painter.drawImage(placement, image);
    if (!painter.end()) throw Exception("The picture could not be printed.");
    return placement;
}

void DefaultPrinterTarget::PrintImage(const QImage& image, qreal screenDpiX, qreal screenDpiY) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) throw Exception("No default printer is set up.");
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Quantix"));
    if (!printer.isValid()) throw Exception("The default printer cannot be used.");
    printImageOn(printer, image, screenDpiX, screenDpiY);
}

PdfPrintTarget::PdfPrintTarget(QString fileName, int resolution)
    : m_fileName(std::move(fileName)), m_resolution(resolution) {}

void PdfPrintTarget::PrintImage(const QImage& image, qreal screenDpiX, qreal screenDpiY) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_fileName);
    printer.setResolution(m_resolution);
    printer.setDocName(QStringLiteral("Quantix"));
    m_lastPlacement = printImageOn(printer, image, screenDpiX, screenDpiY);
}

} // namespace quantix
