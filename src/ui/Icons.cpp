/*
 * Draws every toolbar icon, the program icon and the done mark with a painter at run time instead
 * of loading bitmaps. Each drawing is a function that paints on a 16 x 16 grid. Render scales that
 * grid to the wanted pixel size on a transparent pixmap, and MakeIcon collects four sizes into one
 * icon. DrawingOf maps each toolbar button to its drawing, and some drawings are built from two
 * helpers. Coordinates end in .5 where a 1-unit pen should cover exactly one pixel row or column
 * at 16 pixels.
 */
#include "ui/Icons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace kw::ui {
namespace {

using Draw = std::function<void(QPainter&)>;

// Shared colours: kInk outlines most shapes and kPaper fills pages and boxes.
const QColor kInk(40, 40, 40);
const QColor kPaper(250, 250, 245);
const QColor kFolder(236, 190, 70);
const QColor kBlue(40, 90, 200);
const QColor kRed(200, 40, 40);
const QColor kGreen(30, 150, 50);

/// Draws on a 16 x 16 grid, rendered at `size` device pixels.
QPixmap Render(const Draw& draw, int size) {
    QPixmap pixmap(size, size);
    // A new pixmap's contents are undefined, so it is cleared to transparent before drawing.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // One grid unit becomes size/16 pixels, and pen widths scale with it: at 48 pixels a unit is 3
    // pixels and a 1-unit pen is 3 pixels wide.
    painter.scale(size / 16.0, size / 16.0);
    draw(painter);
    return pixmap;
}

QIcon MakeIcon(const Draw& draw) {
    QIcon icon;
    // With four rendered sizes, QIcon can pick the nearest one instead of scaling a single bitmap.
    for (int size : {16, 24, 32, 48}) icon.addPixmap(Render(draw, size));
    return icon;
}

void Page(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(QRectF(3.5, 1.5, 9, 13));
    p.setPen(QPen(QColor(120, 120, 120), 1));
    // Four grey lines across the page, 2 units apart.
    for (double y : {4.5, 6.5, 8.5, 10.5}) p.drawLine(QPointF(5, y), QPointF(11, y));
}

void Folder(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kFolder);
    QPainterPath path;
    path.moveTo(1.5, 4.5);
    path.lineTo(6, 4.5);
    // The step from (6, 4.5) to (7.5, 6) forms the slanted side of the tab on the folder's upper
    // left.
    path.lineTo(7.5, 6);
    path.lineTo(14.5, 6);
    path.lineTo(14.5, 13.5);
    path.lineTo(1.5, 13.5);
    path.closeSubpath();
    p.drawPath(path);
}

void Tick(QPainter& p, const QColor& colour, const QRectF& box) {
    // The pen is a fifth of the box width, so the tick grows with its box: the 3-unit boxes of
    // Boxes get 0.6 and the done mark's 10-unit box gets 2.
    p.setPen(QPen(colour, box.width() / 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    // From the middle of the left edge, down to 40% across the bottom, then up to the top right
    // corner.
    path.moveTo(box.left(), box.center().y());
    path.lineTo(box.left() + box.width() * 0.4, box.bottom());
    path.lineTo(box.right(), box.top());
    p.drawPath(path);
}

void Cross(QPainter& p, const QColor& colour, const QRectF& box) {
    // Unlike Tick, the cross keeps a fixed 2-unit pen whatever the box size.
    p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(box.topLeft(), box.bottomRight());
    p.drawLine(box.topRight(), box.bottomLeft());
}

void Plus(QPainter& p, const QColor& colour, const QPointF& centre) {
    p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::FlatCap));
    // Each arm reaches 3 units from the centre, so the plus is 6 units across.
    p.drawLine(centre - QPointF(3, 0), centre + QPointF(3, 0));
    p.drawLine(centre - QPointF(0, 3), centre + QPointF(0, 3));
}

void Boxes(QPainter& p, bool ticked) {
    // Three rows at y 1.5, 6.5 and 11.5, each a small box with a grey line beside it; `ticked`
    // adds a green tick inside every box.
    for (double y : {1.5, 6.5, 11.5}) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(kPaper);
        p.drawRect(QRectF(1.5, y, 3.5, 3.5));
        p.setPen(QPen(QColor(120, 120, 120), 1));
        p.drawLine(QPointF(7, y + 1.75), QPointF(15, y + 1.75));
        if (ticked) Tick(p, kGreen, QRectF(2, y + 0.5, 3, 2.5));
    }
}

void WindowPosition(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    p.setBrush(kBlue);
    // The top 3 units of the window are repainted blue over the paper as a title bar.
    p.drawRect(QRectF(1.5, 2.5, 13, 3));
    p.setPen(QPen(kRed, 1.5));
    p.drawLine(QPointF(8, 7), QPointF(8, 13));
    p.drawLine(QPointF(5, 10), QPointF(11, 10));
}

void Disk(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kBlue);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(3.5, 9.5, 9, 5));
}

void Funnel(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kBlue);
    QPainterPath path;
    path.moveTo(1.5, 2.5);
    path.lineTo(14.5, 2.5);
    path.lineTo(9.5, 8.5);
    path.lineTo(9.5, 14.5);
    path.lineTo(6.5, 12.5);
    path.lineTo(6.5, 8.5);
    path.closeSubpath();
    p.drawPath(path);
}

void Link(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(kBlue, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath arrow;
    arrow.moveTo(4.5, 12);
    // The curve rises from the lower left to (11, 5.5), where two short lines form the arrow head.
    arrow.cubicTo(4.5, 7, 7, 5.5, 11, 5.5);
    p.drawPath(arrow);
    p.drawLine(QPointF(11, 5.5), QPointF(8.5, 3.5));
    p.drawLine(QPointF(11, 5.5), QPointF(8.5, 7.5));
}

void ErrorPage(QPainter& p) {
    Page(p);
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    // A red disc over the page's lower right corner, with a white stroke and a point below it as
    // an exclamation mark.
    p.drawEllipse(QRectF(8, 8, 7.5, 7.5));
    p.setPen(QPen(Qt::white, 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11.75, 9.5), QPointF(11.75, 12.2));
    p.drawPoint(QPointF(11.75, 14));
}

void IndexDat(QPainter& p) {
    p.setPen(QPen(kBlue, 2.2));
    p.setBrush(Qt::NoBrush);
    // Arc angles are in sixteenths of a degree: starting at 20 degrees and sweeping 300 leaves a
    // 60-degree gap on the right side.
    p.drawArc(QRectF(2.5, 2.5, 11, 11), 20 * 16, 300 * 16);
    p.drawLine(QPointF(3, 8), QPointF(13.5, 8));
    p.setPen(QPen(QColor(230, 170, 40), 1.2));
    p.drawEllipse(QRectF(0.8, 5.5, 14.4, 5));
}

void PuzzlePiece(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kGreen);
    QPainterPath path;
    path.addRect(QRectF(2.5, 5.5, 9, 9));
    path.addEllipse(QRectF(5, 1.5, 4, 4.5));
    path.addEllipse(QRectF(10, 8, 4.5, 4));
    // simplified merges the square and both ellipses into one outline; without it, the default
    // odd-even fill would leave the overlaps empty.
    p.drawPath(path.simplified());
}

void HiddenEye(QPainter& p) {
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kPaper);
    QPainterPath eye;
    eye.moveTo(1, 8);
    // The two quadratic curves use (8, 1) and (8, 15) as control points and close into an almond
    // shape.
    eye.quadTo(8, 1, 15, 8);
    eye.quadTo(8, 15, 1, 8);
    p.drawPath(eye);
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(8, 8), 2.5, 2.5);
    p.setPen(QPen(kRed, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(2.5, 13.5), QPointF(13.5, 2.5));
}

void Power(QPainter& p) {
    p.setPen(QPen(kRed, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Starting at 120 degrees and sweeping 300 leaves the gap between 60 and 120 degrees at the
    // top, where the vertical stroke stands.
    p.drawArc(QRectF(2.5, 3, 11, 11), 120 * 16, 300 * 16);
    p.drawLine(QPointF(8, 1.5), QPointF(8, 8));
}

void Info(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawEllipse(QRectF(1, 1, 14, 14));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8, 4.5), 1.3, 1.3);
    p.drawRoundedRect(QRectF(6.9, 6.6, 2.2, 6.4), 0.8, 0.8);
}

void Brush(QPainter& p) {
    p.setPen(QPen(QColor(110, 70, 30), 1));
    p.setBrush(QColor(170, 110, 50));
    QPainterPath handle;
    handle.moveTo(9, 1.5);
    handle.lineTo(14.5, 7);
    handle.lineTo(11, 9.5);
    handle.lineTo(6.5, 4.5);
    handle.closeSubpath();
    p.drawPath(handle);
    p.setBrush(QColor(240, 200, 60));
    QPainterPath bristles;
    bristles.moveTo(6.5, 4.5);
    bristles.lineTo(11, 9.5);
    bristles.lineTo(5, 15);
    bristles.lineTo(1, 11);
    bristles.closeSubpath();
    p.drawPath(bristles);
    p.setPen(QPen(QColor(150, 110, 20), 0.8));
    // Each line runs from a point on the bristles' top edge to the matching point on their lower
    // edge; at t = 0.3 that is (7.85, 6) to (2.2, 12.2).
    for (double t : {0.3, 0.55, 0.8})
        p.drawLine(QPointF(6.5 + 4.5 * t, 4.5 + 5 * t), QPointF(1 + 4 * t, 11 + 4 * t));
}

// Buttons with a plain drawing get the function itself; the others get lambdas that paint a mark
// over a base drawing.
Draw DrawingOf(ToolbarButton button) {
    switch (button) {
        case ToolbarButton::SaveWindowPosition:
            return WindowPosition;
        case ToolbarButton::SaveSettings:
            return Disk;
        case ToolbarButton::OwnFolderSet:
            return [](QPainter& p) {
                Folder(p);
                Plus(p, kGreen, {11.5, 10});
            };
        case ToolbarButton::OwnFolderReset:
            return [](QPainter& p) {
                Folder(p);
                Cross(p, kRed, {9, 8, 4.5, 4.5});
            };
        case ToolbarButton::OwnFilter:
            return Funnel;
        case ToolbarButton::AutoLink:
            return Link;
        case ToolbarButton::LogFile:
            return Page;
        case ToolbarButton::ErrorLogFile:
            return ErrorPage;
        case ToolbarButton::DeleteLogFiles:
            return [](QPainter& p) {
                Page(p);
                Cross(p, kRed, {8.5, 8.5, 5.5, 5.5});
            };
        case ToolbarButton::SelectAll:
            return [](QPainter& p) { Boxes(p, true); };
        case ToolbarButton::SelectNone:
            return [](QPainter& p) { Boxes(p, false); };
        case ToolbarButton::IndexDat:
            return IndexDat;
        case ToolbarButton::ReadPlugIns:
            return PuzzlePiece;
        case ToolbarButton::DisableOptions:
            return HiddenEye;
        case ToolbarButton::ShutDown:
            return Power;
        case ToolbarButton::Info:
            return Info;
    }
    // Reached only for a value outside the listed enumerators, which then gets the Info drawing.
    return Info;
}

}  // namespace

// Every call draws the icon anew; nothing is cached.
QIcon ToolbarIcon(ToolbarButton button) { return MakeIcon(DrawingOf(button)); }

QIcon ProgramIcon() { return MakeIcon(Brush); }

QPixmap DoneMark(int size) {
    // Without an application object, the ratio falls back to 1.
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap mark = Render(
        [](QPainter& p) {
            Tick(p, kGreen, {3, 4, 10, 8});
        },
        static_cast<int>(size * ratio));
    // The mark is drawn at size times the ratio and then tagged with that ratio, so it shows as
    // `size` logical pixels but stays sharp: at size 16 and ratio 2, 32 pixels are drawn.
    mark.setDevicePixelRatio(ratio);
    return mark;
}

}  // namespace kw::ui
