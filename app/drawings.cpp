/*
 * Paints four fixed-size pictures with QPainter from pixel coordinates written in the code. Each
 * public function makes its own image and fills the whole ground first, because a new QImage holds
 * undefined pixels. It then paints from back to front, so that later shapes cover earlier ones.
 * The helpers work on the caller's painter and leave their pen, brush or font set on it, so the
 * order of calls matters.
 */
#include "app/drawings.h"

#include <QFont>
#include <QPainter>
#include <QPolygon>

#include "form/form.h"

namespace crystal {
namespace {

// The cube of the window icon: its front face and the back face seen behind
// it, up and to the right.
constexpr int kCubeSide = 15;
// With atoms of radius 3.5 the cube spans 1.5 to 30.5 across (5 - 3.5 to 5 + 15 + 7 + 3.5) and the
// same down, which just fits the 32 pixel icon.
constexpr QPoint kFrontTopLeft(5, 12);
constexpr QPoint kDepth(7, -7);

// The corners run clockwise from the top left, so equal indices in two squares are matching
// corners, which DrawWindowIcon joins.
QPolygon Square(QPoint topLeft) {
  return QPolygon({topLeft, topLeft + QPoint(kCubeSide, 0), topLeft + QPoint(kCubeSide, kCubeSide),
                   topLeft + QPoint(0, kCubeSide)});
}

void DrawDisc(QPainter& p, QPointF centre, double radius, const QColor& colour) {
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawEllipse(centre, radius, radius);
}

// The explanatory picture: where the axes meet and the angle between the
// horizontal and the left axis.
constexpr QPoint kMeeting(90, 76);
constexpr QPoint kLeftAxisEnd(12, 126);
constexpr QPoint kRightAxisEnd(184, 104);
constexpr int kArcRadius = 26;
constexpr int kAlphaDegrees = 33;  // the left axis' slope, 50 down over 78 across
constexpr QPoint kUpperAtom(90, 22);
constexpr int kAtomRadius = 6;

void DrawAxes(QPainter& p) {
  p.setPen(QPen(Qt::gray, 2));
  p.drawLine(kMeeting, QPoint(kMeeting.x(), 0));
  p.drawLine(kMeeting, kLeftAxisEnd);
  p.drawLine(kMeeting, kRightAxisEnd);
  p.setPen(QPen(Qt::blue, 1));
  p.drawLine(QPoint(17, kMeeting.y()), QPoint(184, kMeeting.y()));
}

void DrawAtoms(QPainter& p) {
  // The lower atoms sit on their axes by fixed numbers: 62 left of the meeting point the left axis
  // has dropped 62 * 50 / 78, about 40, hence (28, 116). Moving an axis end means moving its atom
  // too.
  for (const QPoint centre : {kUpperAtom, QPoint(28, 116), QPoint(150, 94)}) {
    DrawDisc(p, centre, kAtomRadius, Qt::red);
  }
}

void DrawRadiusNote(QPainter& p) {
  p.setPen(QPen(Qt::black, 1));
  p.drawLine(kUpperAtom - QPoint(kAtomRadius, 0), kUpperAtom + QPoint(kAtomRadius, 0));
  p.setPen(QPen(Qt::gray, 1));
  p.drawLine(kUpperAtom + QPoint(kAtomRadius, 0), QPoint(112, 14));
  QFont font = p.font();
  font.setPixelSize(10);
  font.setItalic(true);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(QRect(113, 3, 72, 14), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(form::kAtomRadiusLabel));
}

void DrawAlphaNote(QPainter& p) {
  const QRect arcBox(kMeeting.x() - kArcRadius, kMeeting.y() - kArcRadius, 2 * kArcRadius, 2 * kArcRadius);
  p.setPen(QPen(Qt::black, 1.5));
  p.setBrush(Qt::NoBrush);
  // Qt counts in sixteenths of a degree, anticlockwise from three o'clock, so a positive span from
  // 180 runs downwards. At x = 66, 24 left of the centre, the arc is sqrt(26² - 24²) = 10 below
  // it: y = 86.
  p.drawArc(arcBox, 180 * 16, kAlphaDegrees * 16);  // from the horizontal down to the left axis

  // The leader ends on the arc where it crosses x = 66.
  const QPoint tip(66, 86);
  p.setPen(QPen(Qt::gray, 1));
  p.drawPolyline(QPolygon({QPoint(42, 11), QPoint(tip.x(), 11), tip - QPoint(0, 4)}));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::gray);
  p.drawPolygon(QPolygon({tip, tip + QPoint(-3, -5), tip + QPoint(3, -5)}));

  QFont font = p.font();
  font.setPixelSize(12);
  font.setBold(true);
  font.setItalic(true);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(QRect(4, 3, 38, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Alpha"));
}

}  // namespace

QImage DrawWindowIcon() {
  QImage image(32, 32, QImage::Format_RGB32);
  image.fill(Qt::cyan);
  QPainter p(&image);
  const QPolygon front = Square(kFrontTopLeft);
  const QPolygon back = Square(kFrontTopLeft + kDepth);
  p.setPen(QPen(Qt::black, 1));
  // No brush is set yet, so both faces stay outlines; the discs come last and cover the edges'
  // ends.
  p.drawPolygon(back);
  for (int corner = 0; corner < front.size(); ++corner) p.drawLine(front[corner], back[corner]);
  p.drawPolygon(front);
  for (const QPolygon& face : {front, back}) {
    for (const QPoint corner : face) DrawDisc(p, corner, 3.5, Qt::red);
  }
  return image;
}

QImage DrawExplanatoryPicture() {
  QImage image(185, 132, QImage::Format_RGB888);
  image.fill(QColor(252, 252, 250));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  DrawAxes(p);
  DrawAtoms(p);
  // Follows the atoms, whose disc would hide its line, and precedes the Alpha note, whose bold
  // font would carry over.
  DrawRadiusNote(p);
  DrawAlphaNote(p);
  return image;
}

QImage DrawDoorGlyph() {
  QImage image(18, 18, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  // The frame with the dark opening, then the leaf swung out on its left hinge.
  p.setPen(QPen(QColor(64, 64, 64), 1));
  p.setBrush(Qt::black);
  p.drawRect(5, 1, 10, 15);
  p.setPen(QPen(QColor(80, 48, 16), 1));
  p.setBrush(QColor(176, 112, 40));
  p.drawPolygon(QPolygon({QPoint(5, 1), QPoint(10, 3), QPoint(10, 17), QPoint(5, 16)}));
  DrawDisc(p, QPointF(8.5, 10), 1, Qt::yellow);
  return image;
}

QImage DrawApplicationIcon() {
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  const QRect window(2, 4, 28, 24);
  p.setPen(QPen(QColor(64, 64, 64), 1));
  p.setBrush(Qt::white);
  p.drawRect(window);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 128));
  p.drawRect(window.left() + 1, window.top() + 1, window.width() - 1, 5);
  p.setBrush(QColor(192, 192, 192));
  p.drawRect(window.right() - 5, window.top() + 2, 4, 3);  // the close box
  return image;
}

}  // namespace crystal
