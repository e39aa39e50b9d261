#include "frame/bases/GradeControles.h"

#include <QPainter>
#include <QWheelEvent>

class TGradeControles::Link : public TDataLink {
public:
  explicit Link(TGradeControles* g) : grade_(g) {}
  void ActiveChanged() override { grade_->refresh(); }
  void DataSetChanged() override { grade_->refresh(); }
  void RecordChanged(TField*) override { grade_->update(); }
  void DataSetScrolled(int) override { grade_->refresh(); }
  void EditingChanged() override { grade_->refresh(); }

private:
  TGradeControles* grade_;
};

TGradeControles::TGradeControles(QWidget* parent, const QString& name)
    : TWinControlT<QWidget>(parent, name), link_(new Link(this)) {
  painel_ = new TPanel(this, name + QStringLiteral("Painel"));
  painel_->SetBevelOuter(bvNone);
  painel_->SetColor(clWindow);
  setAutoFillBackground(true);
  refresh();
}

TGradeControles::~TGradeControles() { delete link_; }

void TGradeControles::SetDataSource(TDataSource* source) {
  link_->SetDataSource(source);
  refresh();
}

TDataSource* TGradeControles::DataSource() const { return link_->DataSource(); }

void TGradeControles::SetRowCount(int n) {
  rowCount_ = qMax(1, n);
  refresh();
}

void TGradeControles::SetPanelHeight(int h) {
  panelHeight_ = qMax(8, h);
  refresh();
}

void TGradeControles::AddField(TControl* control, const QString& fieldName) {
  campos_.append({control, fieldName});
  update();
}

int TGradeControles::currentRow() const {
  TDataSet* d = link_->DataSet();
  if (!d || !d->Active() || d->IsEmpty()) return 0;
  return qMax(0, d->RecNo() - top_);
}

void TGradeControles::refresh() {
  TDataSet* d = link_->DataSet();
  const int cur = (d && d->Active() && !d->IsEmpty()) ? qMax(1, d->RecNo()) : 1;
  if (cur < top_) top_ = cur;
  if (cur >= top_ + rowCount_) top_ = cur - rowCount_ + 1;
  if (top_ < 1) top_ = 1;
  painel_->SetBounds(0, currentRow() * panelHeight_, width(), panelHeight_);
  update();
}

void TGradeControles::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Window));
  TDataSet* d = link_->DataSet();
  const int atual = currentRow();
  const int total = (d && d->Active()) ? d->RecordCount() : 0;
  for (int r = 0; r < rowCount_; ++r) {
    const QRect linha(0, r * panelHeight_, width(), panelHeight_);
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(linha.bottomLeft(), linha.bottomRight());
    const int recNo = top_ + r;
    if (r == atual || recNo > total || !d) continue;
    for (const auto& [controle, campo] : campos_) {
      TField* f = d->FindField(campo);
      if (!f || !controle->Visible()) continue;
      QRect ret = controle->Widget()->geometry().translated(0, r * panelHeight_);
      p.setPen(palette().color(QPalette::Mid));
      p.drawRect(ret.adjusted(0, 0, -1, -1));
      QString texto;
      try {
        texto = VarToStr(d->RecordValue(recNo, f->Index())).trimmed();
      } catch (...) {
      }
      p.setPen(palette().color(QPalette::Text));
      p.drawText(ret.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, texto);
    }
  }
}

void TGradeControles::mousePressEvent(QMouseEvent* e) {
  TDataSet* d = link_->DataSet();
  const int r = int(e->position().y()) / panelHeight_;
  if (!d || !d->Active() || r == currentRow()) return;
  const int recNo = top_ + r;
  if (recNo < 1 || recNo > d->RecordCount()) return;
  Guarded(this, [d, recNo] { d->SetRecNo(recNo); });
}

void TGradeControles::wheelEvent(QWheelEvent* e) {
  TDataSet* d = link_->DataSet();
  if (!d || !d->Active()) return;
  const int passo = e->angleDelta().y() > 0 ? -1 : 1;
  Guarded(this, [d, passo] { d->MoveBy(passo); });
}

void TGradeControles::resizeEvent(QResizeEvent* e) {
  TWinControlT<QWidget>::resizeEvent(e);
  refresh();
}
