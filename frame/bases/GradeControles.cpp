#include "frame/bases/GradeControles.h"

#include <QLabel>
#include <QPainter>
#include <QWheelEvent>

#include "platform/core/Format.h"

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

void TGradeControles::SetColCount(int n) {
  colCount_ = qMax(1, n);
  refresh();
}

int TGradeControles::PanelWidth() const { return panelWidth_ > 0 ? panelWidth_ : width() / colCount_; }

int TGradeControles::colunas() const {
  if (panelWidth_ <= 0) return colCount_;
  return qBound(1, width() / panelWidth_, colCount_);
}

void TGradeControles::SetPanelWidth(int w) {
  panelWidth_ = qMax(0, w);
  refresh();
}

QRect TGradeControles::celula(int indice) const {
  return QRect((indice % colunas()) * PanelWidth(), (indice / colunas()) * panelHeight_, PanelWidth(), panelHeight_);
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
  const int paineis = rowCount_ * colunas();
  if (cur >= top_ + paineis) top_ = cur - paineis + 1;
  if (top_ < 1) top_ = 1;
  const QRect c = celula(currentRow());
  painel_->SetBounds(c.x(), c.y(), c.width(), c.height());
  update();
}

void TGradeControles::paintEvent(QPaintEvent*) {
  if (OnPaintPanel) Guarded(this, [this] { OnPaintPanel(this); });
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Window));
  TDataSet* d = link_->DataSet();
  const int atual = currentRow();
  const int total = (d && d->Active()) ? d->RecordCount() : 0;
  for (int i = 0; i < rowCount_ * colunas(); ++i) {
    const QRect c = celula(i);
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(c.adjusted(0, 0, -1, -1));
    const int recNo = top_ + i;
    if (i == atual || recNo > total || !d) continue;
    // The captions of the panel, then the values of the record in the places of its controls.
    for (QLabel* rotulo : painel_->findChildren<QLabel*>()) {
      if (!rotulo->isVisibleTo(painel_)) continue;
      bool campo = false;
      for (const auto& par : campos_) campo = campo || par.first->Widget() == rotulo;
      if (campo) continue;
      p.setPen(palette().color(QPalette::Text));
      p.setFont(rotulo->font());
      p.drawText(rotulo->geometry().translated(c.topLeft()), int(rotulo->alignment()), rotulo->text());
    }
    p.setFont(font());
    for (const auto& [controle, campo] : campos_) {
      TField* f = d->FindField(campo);
      if (!f || !controle->Visible()) continue;
      QRect ret = controle->Widget()->geometry().translated(c.topLeft());
      p.setPen(palette().color(QPalette::Mid));
      p.drawRect(ret.adjusted(0, 0, -1, -1));
      QString texto;
      try {
        texto = VarToStr(d->RecordValue(recNo, f->Index())).trimmed();
      } catch (...) {
      }
      if (!f->DisplayFormat.isEmpty() && f->IsNumeric() && !texto.isEmpty()) {
        try {
          texto = FormatFloat(f->DisplayFormat, VarToFloat(d->RecordValue(recNo, f->Index())));
        } catch (...) {
        }
      }
      p.setPen(palette().color(QPalette::Text));
      p.drawText(ret.adjusted(4, 0, -4, 0), Qt::AlignVCenter | (f->IsNumeric() ? Qt::AlignRight : Qt::AlignLeft),
                 texto);
    }
  }
}

void TGradeControles::mousePressEvent(QMouseEvent* e) {
  TDataSet* d = link_->DataSet();
  const int coluna = qMin(colunas() - 1, int(e->position().x()) / qMax(1, PanelWidth()));
  const int r = (int(e->position().y()) / panelHeight_) * colunas() + coluna;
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
