#include "planner/picture_view.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>

#include "calc/turn.h"
#include "job/job_picture.h"
#include "plot/axis_scale.h"
#include "plot/svg_picture.h"
#include "rows/methods.h"
#include "rows/plan_arcs.h"
#include "rows/turn_arcs.h"

namespace azturn::planner {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

QPointF P(const plot::Pixel& p) { return {p.x, p.y}; }

// A legend entry's name in the window's language, by its caption's key and
// texts; a name of no known form (or of other texts) as the picture gives it.
QString LegendName(const std::string& name, const plot::Caption& caption) {
  const std::string_view key = caption.key;
  const auto& args = caption.args;
  const auto with = [&](std::size_t count, const QString& form) {
    if (args.size() != count) return Q(name);
    // Both at once: a text set in may hold a %.
    if (count == 0) return form;
    return count == 1 ? form.arg(Q(args[0])) : form.arg(Q(args[0]), Q(args[1]));
  };
  using rows::MethodWord;
  if (key == MethodWord(TTurnMode::NinetyDegreeTurn))
    //: The picture's legend: the 90° toolface turn's arc, its toolface (with its side) and its length.
    return with(2, PictureView::tr("ninety: TF %1, L %2"));
  if (key == MethodWord(TTurnMode::HoldInclinationTurn))
    //: The picture's legend: the hold-inclination turn's arc, its toolface and its length.
    return with(2, PictureView::tr("hold: TF %1, L %2"));
  if (key == MethodWord(TTurnMode::FullPowerTurn))
    //: The picture's legend: the full-power turn's arc, its toolface and its length.
    return with(2, PictureView::tr("full: TF %1, L %2"));
  if (key == rows::kSteerCaption)
    //: The picture's legend: steer's one arc, its toolface and its length.
    return with(2, PictureView::tr("steer: TF %1, L %2"));
  if (key == rows::kAzimuthCaption)
    //: The picture's legend: the arrow toward the target azimuth typed.
    return with(1, PictureView::tr("Target azimuth %1°"));
  if (key == rows::kDirectionCaption)
    //: The picture's legend: the arrow toward the target inclination and azimuth typed.
    return with(2, PictureView::tr("Target Inc %1°, Azi %2°"));
  if (key == job::kLegsCurveHoldCaption)
    //: The picture's legend: the legs to the target point, curve then hold, at the build rate K.
    return with(1, PictureView::tr("To the target point: curve and hold, K %1"));
  if (key == job::kLegsArcCaption)
    //: The picture's legend: the single arc to the target point at the rate K it needs.
    return with(1, PictureView::tr("To the target point: one arc, K %1"));
  if (key == job::kLegsCurveHoldCurveCaption)
    //: The picture's legend: the legs to the target point, curve, hold and curve, at the build rate K.
    return with(1, PictureView::tr("To the target point: curve, hold, curve, K %1"));
  if (key == rows::kPlanCaption)
    //: The picture's legend: the planned well path.
    return with(0, PictureView::tr("Plan"));
  if (key == rows::kWayBackCaption)
    //: The picture's legend: the way from the bit back to the plan, joining it %1 further along, at MD %2.
    return with(2, PictureView::tr("Back to the plan: %1 along, MD %2"));
  return Q(name);
}

// The ringed point's name in the legend: the plan's point the way back aims
// at, or the target point typed.
QString TargetName(const plot::Caption& caption) {
  if (caption.key == rows::kPlanPointCaption && caption.args.size() == 1)
    //: The picture's legend: the point of the plan the way back joins, at MD %1.
    return PictureView::tr("Plan at MD %1").arg(Q(caption.args[0]));
  //: The picture's legend: the target point typed (TVD, N, E).
  return PictureView::tr("Target point");
}

// What a turn's note names, in the window's language: the method or steer.
QString TurnWord(const std::string& word) {
  using rows::MethodWord;
  //: The picture's notes: the 90° toolface turn, in "Not drawn: %1 (%2)".
  if (word == MethodWord(TTurnMode::NinetyDegreeTurn)) return PictureView::tr("ninety");
  //: The picture's notes: the hold-inclination turn, in "Not drawn: %1 (%2)".
  if (word == MethodWord(TTurnMode::HoldInclinationTurn)) return PictureView::tr("hold");
  //: The picture's notes: the full-power turn, in "Not drawn: %1 (%2)".
  if (word == MethodWord(TTurnMode::FullPowerTurn)) return PictureView::tr("full");
  //: The picture's notes: steer's one arc, in "Not drawn: %1 (%2)".
  if (word == rows::kSteerCaption) return PictureView::tr("steer");
  return Q(word);
}

// Why a turn is not drawn, in the window's language when it is one of the
// picture's own words; the command's message as it gives it otherwise.
QString WhyNotDrawn(const std::string& why) {
  //: The picture's notes: why a turn is not drawn.
  if (why == rows::kWhyZeroBuildRate) return PictureView::tr("zero build rate");
  //: The picture's notes: why a turn is not drawn.
  if (why == rows::kWhyUnreachable) return PictureView::tr("unreachable");
  //: The picture's notes: why a turn is not drawn (the command gave no length).
  if (why == rows::kWhyNoLength) return PictureView::tr("no length");
  //: The picture's notes: why steer is not drawn (the target is the direction already drilled).
  if (why == rows::kWhySameDirection) return PictureView::tr("the same direction");
  //: The picture's notes: why steer is not drawn (the target is straight behind).
  if (why == rows::kWhyReversal) return PictureView::tr("opposite directions: every plane works");
  return Q(why);
}

// A note under the legend in the window's language, by its caption.
QString NoteText(const plot::Note& note) {
  const std::string_view key = note.caption.key;
  const auto& args = note.caption.args;
  if (key == rows::kNotDrawnCaption && args.size() == 2)
    //: The picture's notes: a turn (%1) left out of the picture, and why (%2).
    return PictureView::tr("Not drawn: %1 (%2)").arg(TurnWord(args[0]), WhyNotDrawn(args[1]));
  if (key == rows::kWayBackNotDrawnCaption)
    //: The picture's notes: the way back to the plan is not drawn.
    return PictureView::tr("Not drawn: the way back (unreachable at this build rate)");
  if (key == job::kLegsNotDrawnCaption && args.size() == 1)
    //: The picture's notes: the legs to the target point are not drawn, and the command's message why.
    return PictureView::tr("Not drawn: the legs to the target point (%1)").arg(Q(args[0]));
  if (key == job::kStationsNotDrawnCaption && args.size() == 1)
    //: The picture's notes: the stations from a table line (%1) on are not drawn, as that line is not read.
    return PictureView::tr("Not drawn: the stations from line %1 on (that line is not read)").arg(Q(args[0]));
  return Q(note.text);
}

constexpr double kMarker = 3.5;  // a station's marker's radius, layout pixels

void DrawPanel(QPainter& painter, const plot::Panel& panel, const QString& u_title, const QString& v_title) {
  const QRectF frame(panel.left, panel.top, panel.width, panel.height);
  painter.setPen(QPen(QColor(230, 230, 230), 1));
  QFont font = painter.font();
  font.setPixelSize(static_cast<int>(plot::kTickFontSize));
  painter.setFont(font);
  for (double u : panel.u_ticks) {
    const double x = panel.At(u, panel.fit.v.lo).x;
    painter.setPen(QPen(QColor(230, 230, 230), 1));
    painter.drawLine(QPointF(x, frame.top()), QPointF(x, frame.bottom()));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(x - 40, frame.bottom() + 2, 80, 16), Qt::AlignHCenter | Qt::AlignTop,
                     Q(plot::TickLabel(u, panel.fit.step)));
  }
  for (double v : panel.v_ticks) {
    const double y = panel.At(panel.fit.u.lo, v).y;
    painter.setPen(QPen(QColor(230, 230, 230), 1));
    painter.drawLine(QPointF(frame.left(), y), QPointF(frame.right(), y));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(frame.left() - 84, y - 8, 80, 16), Qt::AlignRight | Qt::AlignVCenter,
                     Q(plot::TickLabel(v, panel.fit.step)));
  }
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(frame);
  painter.drawText(QRectF(frame.left(), frame.bottom() + 18, frame.width(), 18), Qt::AlignHCenter, u_title);
  painter.save();
  painter.translate(frame.left() - 56, frame.center().y());
  painter.rotate(-90);
  painter.drawText(QRectF(-frame.height() / 2, -18, frame.height(), 18), Qt::AlignHCenter, v_title);
  painter.restore();
}

// A turn's line style as the SVG writer's stroke-dasharray gives it ("9 5"), in
// pen widths as Qt counts dashes.
QPen TurnPen(std::size_t n, double width) {
  QPen pen(QColor(plot::TurnColour(n)), width);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::RoundJoin);
  const std::string_view dash = plot::TurnDash(n);
  if (dash.empty()) {
    pen.setCapStyle(Qt::RoundCap);
    return pen;
  }
  QList<qreal> pattern;
  for (const QString& part : QString::fromLatin1(dash.data(), static_cast<qsizetype>(dash.size())).split(' '))
    pattern << part.toDouble() / width;
  pen.setDashPattern(pattern);
  return pen;
}

void DrawArrow(QPainter& painter, QPointF from, QPointF to, double head) {
  const QPointF d = to - from;
  const double length = std::hypot(d.x(), d.y());
  if (length < 1) return;
  const QPointF u = d / length;
  const QPointF neck = to - u * head;
  painter.setPen(QPen(QColor(plot::kTargetColour), 1.5));
  painter.drawLine(from, neck);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(plot::kTargetColour));
  const QPointF across(-u.y() * head * 0.45, u.x() * head * 0.45);
  painter.drawPolygon(QPolygonF{to, neck + across, neck - across});
}

// The target direction's arrow from its start, clear of the marker there (as the SVG's).
void DrawTargetArrow(QPainter& painter, const plot::Pixel& from_pixel, const plot::Pixel& to_pixel) {
  const QPointF from = P(from_pixel), to = P(to_pixel);
  const double length = std::hypot(to.x() - from.x(), to.y() - from.y()), clear = 9;
  if (length <= 2 * clear) return;
  DrawArrow(painter, from + (to - from) * (clear / length), to, 9);
}

// Everything at data positions in one panel, in the SVG writer's order: the
// stations' line, the turns and their end dots, the stations' markers, the
// target point, the bit.
template <class At>
void DrawData(QPainter& painter, const plot::Picture& picture, At at) {
  // As the SVG writer does on a dense survey: the line keeps points half a pixel
  // apart on the screen (whatever the zoom), and a marker that would mostly
  // cover the one before it is left out; the last station keeps its marker.
  const QTransform device = painter.transform();
  QPolygonF line, markers;
  QPointF last_line, last_marker;
  const auto& points = picture.stations.points;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const QPointF here = at(points[i]);
    const QPointF on_screen = device.map(here);
    const bool last = i + 1 == points.size();
    if (line.isEmpty() || last || (on_screen - last_line).manhattanLength() >= 0.5) {
      line << here;
      last_line = on_screen;
    }
    if (markers.isEmpty() || last || (on_screen - last_marker).manhattanLength() >= kMarker) {
      markers << here;
      last_marker = on_screen;
    }
  }
  painter.setPen(QPen(QColor(plot::kStationColour), 1.5));
  painter.drawPolyline(line);
  if (picture.bit && !points.empty()) {
    QPen leg(QColor(plot::kStationColour), 1.5);
    leg.setStyle(Qt::DashLine);
    painter.setPen(leg);
    painter.drawLine(at(points.back()), at(picture.bit->at));
  }
  painter.setBrush(Qt::NoBrush);
  for (std::size_t n = 0; n < picture.turns.size(); ++n) {
    QPolygonF turn;
    for (const plot::Point& p : picture.turns[n].points) turn << at(p);
    painter.setPen(TurnPen(n, 2.5));
    painter.drawPolyline(turn);
  }
  painter.setPen(QPen(Qt::white, 1));
  for (std::size_t n = 0; n < picture.turns.size(); ++n) {
    if (picture.turns[n].points.empty()) continue;
    painter.setBrush(QColor(plot::TurnColour(n)));
    painter.drawEllipse(at(picture.turns[n].points.back()), 4.0, 4.0);
  }
  painter.setBrush(QColor(plot::kStationColour));
  painter.setPen(Qt::NoPen);
  for (const QPointF& p : markers) painter.drawEllipse(p, kMarker, kMarker);
  if (picture.target) {
    const QPointF t = at(picture.target->at);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(plot::kTargetColour), 2));
    painter.drawEllipse(t, 7.0, 7.0);
    painter.setPen(QPen(QColor(plot::kTargetColour), 1.5));
    painter.drawLine(t - QPointF(10, 0), t + QPointF(10, 0));
    painter.drawLine(t - QPointF(0, 10), t + QPointF(0, 10));
  }
  if (picture.bit) {
    const QPointF b = at(picture.bit->at);
    QPolygonF diamond;
    diamond << b + QPointF(0, -6) << b + QPointF(6, 0) << b + QPointF(0, 6) << b + QPointF(-6, 0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(plot::kBitColour));
    painter.drawPolygon(diamond);
  }
}

}  // namespace

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(320, 200);
  setAccessibleName(tr("Plan view and vertical section"));
}

void PictureView::SetPicture(plot::Picture picture, StationText describe) {
  picture_ = std::move(picture);
  describe_ = std::move(describe);
  try {
    layout_ = plot::SvgLayout(picture_);
    layout_problem_.clear();
  } catch (const std::invalid_argument& e) {
    layout_.reset();
    layout_problem_ = tr("The picture cannot be drawn: %1").arg(Q(e.what()));
  }
  // A screen reader reads the legend.
  setAccessibleDescription((LegendTexts() + NoteTexts()).join('\n'));
  update();
}

QStringList PictureView::LegendTexts() const {
  QStringList texts{tr("Survey stations")};
  if (picture_.bit) texts << tr("Projected bit");
  if (picture_.target) texts << TargetName(picture_.target->caption);
  if (picture_.target_direction)
    texts << LegendName(picture_.target_direction->name, picture_.target_direction->caption);
  for (const plot::Series& turn : picture_.turns) texts << LegendName(turn.name, turn.caption);
  return texts;
}

QStringList PictureView::NoteTexts() const {
  QStringList texts;
  for (const plot::Note& note : picture_.notes) texts << NoteText(note);
  return texts;
}

QSize PictureView::LayoutSize() const {
  if (!layout_) return {640, 400};
  return {static_cast<int>(std::ceil(layout_->width)), static_cast<int>(std::ceil(layout_->height))};
}

QTransform PictureView::View() const {
  QTransform view;
  if (!layout_) return view;
  const double fit = std::min(width() / layout_->width, height() / layout_->height);
  view.translate(pan_.x(), pan_.y());
  view.translate(width() / 2.0, height() / 2.0);
  view.scale(fit * zoom_, fit * zoom_);
  view.translate(-layout_->width / 2, -layout_->height / 2);
  return view;
}

QPointF PictureView::PlanPixel(const plot::Point& point) const {
  if (!layout_) return {};
  return View().map(P(layout_->Plan(point)));
}

QPointF PictureView::SectionPixel(const plot::Point& point) const {
  if (!layout_) return {};
  return View().map(P(layout_->Section(point)));
}

void PictureView::Render(QPainter& painter) const {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(QRectF(0, 0, LayoutSize().width(), LayoutSize().height()), Qt::white);
  if (!layout_) {
    painter.drawText(QRectF(0, 0, 640, 400), static_cast<int>(Qt::AlignCenter) | Qt::TextWordWrap, layout_problem_);
    return;
  }
  const plot::PictureLayout& layout = *layout_;
  const QString unit = Q(picture_.length_unit.empty() ? std::string("length units") : picture_.length_unit);
  DrawPanel(painter, layout.plan, tr("East (%1)").arg(unit), tr("North (%1)").arg(unit));
  DrawPanel(painter, layout.section,
            tr("Vertical section along %1° (%2)").arg(Q(plot::TickLabel(layout.section_azimuth, 0.1)), unit),
            tr("TVD (%1)").arg(unit));
  painter.save();
  painter.setClipRect(QRectF(layout.plan.left, layout.plan.top, layout.plan.width, layout.plan.height));
  if (picture_.target_direction) {
    const auto [from, to] = layout.PlanArrow(*picture_.target_direction);
    DrawTargetArrow(painter, from, to);
  }
  DrawData(painter, picture_, [&](const plot::Point& p) { return P(layout.Plan(p)); });
  painter.restore();
  painter.save();
  painter.setClipRect(
      QRectF(layout.section.left, layout.section.top, layout.section.width, layout.section.height));
  if (picture_.target_direction)
    if (const auto arrow = layout.SectionArrow(*picture_.target_direction))
      DrawTargetArrow(painter, arrow->first, arrow->second);
  DrawData(painter, picture_, [&](const plot::Point& p) { return P(layout.Section(p)); });
  painter.restore();
  // The legend, entries side by side in rows as wide as both panels, then the notes.
  QFont font = painter.font();
  font.setPixelSize(12);
  painter.setFont(font);
  const QFontMetricsF metrics(font);
  const double left = layout.plan.left, right = layout.section.left + layout.section.width;
  double x = left, y = layout.legend_top + 11;
  const auto place = [&](const QString& name) {
    const double width = 30 + metrics.horizontalAdvance(name) + 18;
    if (x > left && x + width > right) {
      x = left;
      y += 22;
    }
    const QPointF swatch(x, y);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(x + 30, y + 4.5), name);
    x += width;
    return swatch;
  };
  {
    const QPointF at = place(tr("Survey stations"));
    painter.setPen(QPen(QColor(plot::kStationColour), 1.5));
    painter.drawLine(at, at + QPointF(22, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(plot::kStationColour));
    painter.drawEllipse(at + QPointF(11, 0), kMarker, kMarker);
  }
  if (picture_.bit) {
    const QPointF at = place(tr("Projected bit"));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(plot::kBitColour));
    painter.drawPolygon(QPolygonF{at + QPointF(11, -6), at + QPointF(17, 0), at + QPointF(11, 6), at + QPointF(5, 0)});
  }
  if (picture_.target) {
    const QPointF at = place(TargetName(picture_.target->caption));
    painter.setPen(QPen(QColor(plot::kTargetColour), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(at + QPointF(11, 0), 6.0, 6.0);
  }
  if (picture_.target_direction) {
    const QPointF at = place(LegendName(picture_.target_direction->name, picture_.target_direction->caption));
    DrawArrow(painter, at, at + QPointF(22, 0), 8);
  }
  for (std::size_t n = 0; n < picture_.turns.size(); ++n) {
    const QPointF at = place(LegendName(picture_.turns[n].name, picture_.turns[n].caption));
    painter.setPen(TurnPen(n, 2.5));
    painter.drawLine(at, at + QPointF(22, 0));
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(QColor(plot::TurnColour(n)));
    painter.drawEllipse(at + QPointF(22, 0), 4.0, 4.0);
  }
  painter.setPen(QColor(110, 110, 110));
  y = std::max(y + 22, layout.notes_top) + 4;
  for (const QString& note : NoteTexts()) {
    painter.drawText(QPointF(left, y), note);
    y += 18;
  }
}

void PictureView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (!layout_) {
    painter.drawText(rect(), static_cast<int>(Qt::AlignCenter) | Qt::TextWordWrap, layout_problem_);
    return;
  }
  painter.setTransform(View());
  Render(painter);
}

std::optional<std::size_t> PictureView::StationNear(QPointF at) const {
  if (!layout_) return std::nullopt;
  const QTransform view = View();
  std::optional<std::size_t> nearest;
  double best = 8 * 8;  // within eight pixels
  const auto& points = picture_.stations.points;
  for (std::size_t i = 0; i < points.size(); ++i) {
    for (const QPointF p : {view.map(P(layout_->Plan(points[i]))), view.map(P(layout_->Section(points[i])))}) {
      const QPointF d = p - at;
      const double distance = QPointF::dotProduct(d, d);
      if (distance < best) {
        best = distance;
        nearest = i;
      }
    }
  }
  return nearest;
}

void PictureView::wheelEvent(QWheelEvent* event) {
  const double factor = std::pow(1.0015, event->angleDelta().y());
  const QPointF at = event->position();
  // Zoom about the pointer: the point under it stays under it.
  const QPointF centre(width() / 2.0, height() / 2.0);
  pan_ = at - centre - (at - centre - pan_) * factor;
  zoom_ *= factor;
  update();
}

void PictureView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) drag_from_ = event->position() - pan_;
}

void PictureView::mouseMoveEvent(QMouseEvent* event) {
  if (drag_from_ && (event->buttons() & Qt::LeftButton)) {
    pan_ = event->position() - *drag_from_;
    update();
    return;
  }
  if (const auto station = StationNear(event->position()); station && describe_)
    QToolTip::showText(event->globalPosition().toPoint(), describe_(*station), this);
  else
    QToolTip::hideText();
}

void PictureView::mouseReleaseEvent(QMouseEvent*) { drag_from_.reset(); }

void PictureView::mouseDoubleClickEvent(QMouseEvent*) {
  zoom_ = 1;
  pan_ = {};
  update();
}

void PictureView::keyPressEvent(QKeyEvent* event) {
  // The keyboard does what the wheel and the drag do.
  switch (event->key()) {
    case Qt::Key_Plus: case Qt::Key_Equal: zoom_ *= 1.25; break;
    case Qt::Key_Minus: zoom_ /= 1.25; break;
    case Qt::Key_Left: pan_ += QPointF(20, 0); break;
    case Qt::Key_Right: pan_ -= QPointF(20, 0); break;
    case Qt::Key_Up: pan_ += QPointF(0, 20); break;
    case Qt::Key_Down: pan_ -= QPointF(0, 20); break;
    case Qt::Key_0: zoom_ = 1; pan_ = {}; break;
    default: QWidget::keyPressEvent(event); return;
  }
  update();
}

void PictureView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    setAccessibleName(tr("Plan view and vertical section"));
    setAccessibleDescription((LegendTexts() + NoteTexts()).join('\n'));
    update();
  }
  QWidget::changeEvent(event);
}

}  // namespace azturn::planner
