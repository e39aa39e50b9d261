#include "platform/vcl/DBCGrids.h"

#include <QLabel>
#include <QPainter>
#include <QWheelEvent>

#include "platform/core/Format.h"

class TDBCtrlGrid::Link : public TDataLink {
public:
  explicit Link(TDBCtrlGrid* g) : grid_(g) {}
  void ActiveChanged() override { grid_->refresh(); }
  void DataSetChanged() override { grid_->refresh(); }
  void RecordChanged(TField*) override { grid_->update(); }
  void DataSetScrolled(int) override { grid_->refresh(); }
  void EditingChanged() override { grid_->refresh(); }

private:
  TDBCtrlGrid* grid_;
};

TDBCtrlGrid::TDBCtrlGrid(QWidget* parent, const QString& name)
    : TWinControlT<QWidget>(parent, name), link_(new Link(this)) {
  panel_ = new TPanel(this, name + QStringLiteral("Panel"));
  panel_->SetBevelOuter(bvNone);
  panel_->SetColor(clWindow);
  setAutoFillBackground(true);
  refresh();
}

TDBCtrlGrid::~TDBCtrlGrid() { delete link_; }

void TDBCtrlGrid::SetDataSource(TDataSource* source) {
  link_->SetDataSource(source);
  refresh();
}

TDataSource* TDBCtrlGrid::DataSource() const { return link_->DataSource(); }

void TDBCtrlGrid::SetRowCount(int n) {
  rowCount_ = qMax(1, n);
  refresh();
}

void TDBCtrlGrid::SetColCount(int n) {
  colCount_ = qMax(1, n);
  refresh();
}

int TDBCtrlGrid::PanelWidth() const { return panelWidth_ > 0 ? panelWidth_ : width() / colCount_; }

int TDBCtrlGrid::columns() const {
  if (panelWidth_ <= 0) return colCount_;
  return qBound(1, width() / panelWidth_, colCount_);
}

void TDBCtrlGrid::SetPanelWidth(int w) {
  panelWidth_ = qMax(0, w);
  refresh();
}

QRect TDBCtrlGrid::cell(int index) const {
  return QRect((index % columns()) * PanelWidth(), (index / columns()) * panelHeight_, PanelWidth(), panelHeight_);
}

void TDBCtrlGrid::SetPanelHeight(int h) {
  panelHeight_ = qMax(8, h);
  refresh();
}

void TDBCtrlGrid::AddField(TControl* control, const QString& fieldName) {
  fields_.append({control, fieldName});
  update();
}

int TDBCtrlGrid::currentRow() const {
  TDataSet* d = link_->DataSet();
  if (!d || !d->Active() || d->IsEmpty()) return 0;
  return qMax(0, d->RecNo() - top_);
}

void TDBCtrlGrid::refresh() {
  TDataSet* d = link_->DataSet();
  const int cur = (d && d->Active() && !d->IsEmpty()) ? qMax(1, d->RecNo()) : 1;
  if (cur < top_) top_ = cur;
  const int panels = rowCount_ * columns();
  if (cur >= top_ + panels) top_ = cur - panels + 1;
  if (top_ < 1) top_ = 1;
  const QRect c = cell(currentRow());
  panel_->SetBounds(c.x(), c.y(), c.width(), c.height());
  update();
}

void TDBCtrlGrid::paintEvent(QPaintEvent*) {
  if (OnPaintPanel) Guarded(this, [this] { OnPaintPanel(this); });
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Window));
  TDataSet* d = link_->DataSet();
  const int current = currentRow();
  const int total = (d && d->Active()) ? d->RecordCount() : 0;
  for (int i = 0; i < rowCount_ * columns(); ++i) {
    const QRect c = cell(i);
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(c.adjusted(0, 0, -1, -1));
    const int recNo = top_ + i;
    if (i == current || recNo > total || !d) continue;
    // The captions of the panel, then the values of the record in the places of its controls.
    for (QLabel* label : panel_->findChildren<QLabel*>()) {
      if (!label->isVisibleTo(panel_)) continue;
      bool bound = false;
      for (const auto& pair : fields_) bound = bound || pair.first->Widget() == label;
      if (bound) continue;
      p.setPen(palette().color(QPalette::Text));
      p.setFont(label->font());
      p.drawText(label->geometry().translated(c.topLeft()), int(label->alignment()), label->text());
    }
    p.setFont(font());
    for (const auto& [control, fieldName] : fields_) {
      TField* f = d->FindField(fieldName);
      if (!f || !control->Visible()) continue;
      QRect box = control->Widget()->geometry().translated(c.topLeft());
      p.setPen(palette().color(QPalette::Mid));
      p.drawRect(box.adjusted(0, 0, -1, -1));
      QString text;
      try {
        text = VarToStr(d->RecordValue(recNo, f->Index())).trimmed();
      } catch (...) {
      }
      if (!f->DisplayFormat.isEmpty() && f->IsNumeric() && !text.isEmpty()) {
        try {
          text = FormatFloat(f->DisplayFormat, VarToFloat(d->RecordValue(recNo, f->Index())));
        } catch (...) {
        }
      }
      p.setPen(palette().color(QPalette::Text));
      p.drawText(box.adjusted(4, 0, -4, 0), Qt::AlignVCenter | (f->IsNumeric() ? Qt::AlignRight : Qt::AlignLeft),
                 text);
    }
  }
}

void TDBCtrlGrid::mousePressEvent(QMouseEvent* e) {
  TDataSet* d = link_->DataSet();
  const int col = qMin(columns() - 1, int(e->position().x()) / qMax(1, PanelWidth()));
  const int r = (int(e->position().y()) / panelHeight_) * columns() + col;
  if (!d || !d->Active() || r == currentRow()) return;
  const int recNo = top_ + r;
  if (recNo < 1 || recNo > d->RecordCount()) return;
  Guarded(this, [d, recNo] { d->SetRecNo(recNo); });
}

void TDBCtrlGrid::wheelEvent(QWheelEvent* e) {
  TDataSet* d = link_->DataSet();
  if (!d || !d->Active()) return;
  const int step = e->angleDelta().y() > 0 ? -1 : 1;
  Guarded(this, [d, step] { d->MoveBy(step); });
}

void TDBCtrlGrid::resizeEvent(QResizeEvent* e) {
  TWinControlT<QWidget>::resizeEvent(e);
  refresh();
}
