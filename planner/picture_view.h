#pragma once
// The plan view and the vertical section drawn live with QPainter from the job's
// picture description (job/job_picture.h) and the layout the SVG writer uses
// (plot::SvgLayout), so a station stands where it stands in the SVG. The wheel
// zooms about the pointer, a drag pans, a double click shows all again; the
// pointer over a station shows its values. The legend's names are said in the
// window's language from their captions (plot::Caption); the SVG keeps English.

#include <QWidget>

#include <functional>
#include <optional>

#include "plot/picture.h"
#include "plot/picture_layout.h"

namespace azturn::planner {

class PictureView : public QWidget {
  Q_OBJECT
public:
  // What the pointer shows over the station of an index into the picture's stations.
  using StationText = std::function<QString(std::size_t station)>;

  explicit PictureView(QWidget* parent = nullptr);

  void SetPicture(plot::Picture picture, StationText describe);
  const plot::Picture& Picture() const { return picture_; }
  // The legend's entries and the notes under it as the window shows them, in
  // its language (together the picture's accessible description, for a screen
  // reader).
  QStringList LegendTexts() const;
  QStringList NoteTexts() const;

  // Draws the whole picture at the layout's own size, as exported (PNG, PDF).
  void Render(QPainter& painter) const;
  QSize LayoutSize() const;
  // Where a data point lands in the widget (the plan view), with the zoom and pan.
  QPointF PlanPixel(const plot::Point& point) const;
  // Where it lands in the vertical section.
  QPointF SectionPixel(const plot::Point& point) const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  // From the layout's pixels to the widget's: fitted, then zoomed and panned.
  QTransform View() const;
  std::optional<std::size_t> StationNear(QPointF at) const;

  plot::Picture picture_;
  std::optional<plot::PictureLayout> layout_;
  QString layout_problem_;
  StationText describe_;
  double zoom_ = 1;
  QPointF pan_;
  std::optional<QPointF> drag_from_;
};

}  // namespace azturn::planner
