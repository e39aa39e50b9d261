#include "platform/report/ReportModel.h"

#include <QPageSize>
#include <algorithm>
#include <cmath>

#include "platform/report/ReportDocument.h"

// ---- page ----

QSizeF ReportPageSetup::PageSize() const {
  QSizeF s;
  switch (Paper) {
  case ReportPaper::A4: s = QSizeF(210, 297); break;
  case ReportPaper::Letter: s = QSizeF(215.9, 279.4); break;
  case ReportPaper::Legal: s = QSizeF(215.9, 355.6); break;
  case ReportPaper::Custom: s = CustomSize; break;
  }
  const bool wide = s.width() > s.height();
  if ((Orientation == ReportOrientation::Landscape) != wide) s.transpose();
  return s;
}

QRectF ReportPageSetup::PrintableRect() const {
  const QSizeF s = PageSize();
  return QRectF(Margins.Left, Margins.Top, s.width() - Margins.Left - Margins.Right,
                s.height() - Margins.Top - Margins.Bottom);
}

QPageLayout ReportPageSetup::PageLayout() const {
  QPageSize size;
  switch (Paper) {
  case ReportPaper::A4: size = QPageSize(QPageSize::A4); break;
  case ReportPaper::Letter: size = QPageSize(QPageSize::Letter); break;
  case ReportPaper::Legal: size = QPageSize(QPageSize::Legal); break;
  case ReportPaper::Custom: {
    QSizeF portrait = CustomSize;
    if (portrait.width() > portrait.height()) portrait.transpose();
    size = QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    break;
  }
  }
  return QPageLayout(size,
                     Orientation == ReportOrientation::Landscape ? QPageLayout::Landscape
                                                                  : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// ---- context ----

QVariant ReportPrintContext::Value(const QString& field) const {
  if (Snapshot) {
    for (const auto& [name, value] : *Snapshot)
      if (name.compare(field, Qt::CaseInsensitive) == 0) return value;
  }
  if (!Pipeline) return QVariant();
  return Pipeline->FieldValue(field);
}

// ---- item ----

ReportItem::ReportItem(ReportItemKind kind, QString name, const QRectF& geometry)
    : Kind(kind), Name(std::move(name)), Geometry(geometry), Font(QStringLiteral("Arial"), 10) {}

bool ReportItem::IsText() const {
  switch (Kind) {
  case ReportItemKind::Label:
  case ReportItemKind::DataField:
  case ReportItemKind::SystemVariable:
  case ReportItemKind::Memo:
  case ReportItemKind::Calc:
    return true;
  default:
    return false;
  }
}

// ---- band ----

ReportBand::ReportBand(ReportBandKind kind, double height)
    : Kind(kind), Height(height), DefaultFont(QStringLiteral("Arial"), 10) {}

ReportBand::~ReportBand() = default;

ReportItem& ReportBand::AddItem(std::unique_ptr<ReportItem> item) {
  Items.push_back(std::move(item));
  return *Items.back();
}

namespace {
std::unique_ptr<ReportItem> make(ReportItemKind kind, const QString& name, const QRectF& geometry,
                                 const QFont& font) {
  auto item = std::make_unique<ReportItem>(kind, name, geometry);
  item->Font = font;
  return item;
}
} // namespace

ReportItem& ReportBand::AddLabel(const QString& name, const QRectF& geometry, const QString& text) {
  auto item = make(ReportItemKind::Label, name, geometry, DefaultFont);
  item->Text = text;
  return AddItem(std::move(item));
}

ReportItem& ReportBand::AddDataField(const QString& name, const QRectF& geometry, const QString& field,
                                     const QString& displayFormat) {
  auto item = make(ReportItemKind::DataField, name, geometry, DefaultFont);
  item->FieldName = field;
  item->DisplayFormat = displayFormat;
  return AddItem(std::move(item));
}

ReportItem& ReportBand::AddSystemVariable(const QString& name, const QRectF& geometry,
                                          ReportSystemVariable variable, const QString& displayFormat) {
  auto item = make(ReportItemKind::SystemVariable, name, geometry, DefaultFont);
  item->Variable = variable;
  item->DisplayFormat = displayFormat;
  return AddItem(std::move(item));
}

ReportItem& ReportBand::AddMemo(const QString& name, const QRectF& geometry, const QString& text,
                                bool stretch) {
  auto item = make(ReportItemKind::Memo, name, geometry, DefaultFont);
  item->Text = text;
  item->Stretch = stretch;
  item->WordWrap = true;
  return AddItem(std::move(item));
}

ReportItem& ReportBand::AddCalc(const QString& name, const QRectF& geometry, ReportCalcFunction function,
                                const QString& field, const QString& displayFormat) {
  auto item = make(ReportItemKind::Calc, name, geometry, DefaultFont);
  item->CalcFunction = function;
  item->FieldName = field;
  item->DisplayFormat = displayFormat;
  return AddItem(std::move(item));
}

ReportItem& ReportBand::AddLine(const QString& name, const QRectF& geometry, ReportLinePosition position,
                                double penWidth) {
  auto item = make(ReportItemKind::Line, name, geometry, DefaultFont);
  item->LinePosition = position;
  item->PenWidth = penWidth;
  return AddItem(std::move(item));
}

ReportItem& ReportBand::AddShape(const QString& name, const QRectF& geometry, ReportShapeKind shape) {
  auto item = make(ReportItemKind::Shape, name, geometry, DefaultFont);
  item->Shape = shape;
  return AddItem(std::move(item));
}

ReportItem& ReportBand::AddPicture(const QString& name, const QRectF& geometry, const QImage& picture) {
  auto item = make(ReportItemKind::Picture, name, geometry, DefaultFont);
  item->Picture = picture;
  return AddItem(std::move(item));
}

ReportBody& ReportBand::AddSubReport(const QString& name) {
  SubReports.push_back(std::make_unique<ReportBody>(name));
  return *SubReports.back();
}

ReportItem* ReportBand::FindItem(const QString& name) const {
  for (const auto& item : Items)
    if (item->Name.compare(name, Qt::CaseInsensitive) == 0) return item.get();
  return nullptr;
}

// ---- group ----

ReportGroup::ReportGroup(QString name) : Name(std::move(name)) {}

void ReportGroup::SetKeyField(const QString& field) {
  KeyExpression = [field](const ReportDataPipeline& p) { return p.FieldValue(field); };
}

// ---- body ----

ReportBody::ReportBody(QString name) : Name(std::move(name)) {}
ReportBody::~ReportBody() = default;

namespace {
ReportBand& lazyBand(std::unique_ptr<ReportBand>& band, ReportBandKind kind) {
  if (!band) band = std::make_unique<ReportBand>(kind);
  return *band;
}
} // namespace

ReportBand& ReportBody::Title() { return lazyBand(title_, ReportBandKind::Title); }
ReportBand& ReportBody::ColumnHeader() { return lazyBand(columnHeader_, ReportBandKind::ColumnHeader); }
ReportBand& ReportBody::Detail() { return lazyBand(detail_, ReportBandKind::Detail); }
ReportBand& ReportBody::Summary() { return lazyBand(summary_, ReportBandKind::Summary); }

ReportGroup& ReportBody::AddGroup(const QString& name, const QString& keyField) {
  Groups.push_back(std::make_unique<ReportGroup>(name));
  if (!keyField.isEmpty()) Groups.back()->SetKeyField(keyField);
  return *Groups.back();
}

ReportGroup* ReportBody::FindGroup(const QString& name) const {
  for (const auto& g : Groups)
    if (g->Name.compare(name, Qt::CaseInsensitive) == 0) return g.get();
  return nullptr;
}

std::vector<ReportBand*> ReportBody::Bands() const {
  std::vector<ReportBand*> out;
  if (title_) out.push_back(title_.get());
  if (columnHeader_) out.push_back(columnHeader_.get());
  for (const auto& g : Groups) out.push_back(&g->Header);
  if (detail_) out.push_back(detail_.get());
  for (auto it = Groups.rbegin(); it != Groups.rend(); ++it) out.push_back(&(*it)->Footer);
  if (summary_) out.push_back(summary_.get());
  return out;
}

// ---- report ----

Report::Report() = default;
Report::~Report() = default;

namespace {
void collectBands(const ReportBody& body, std::vector<ReportBand*>& out) {
  for (ReportBand* band : body.Bands()) {
    out.push_back(band);
    for (const auto& sub : band->SubReports) collectBands(*sub, out);
  }
}
} // namespace

std::vector<ReportBand*> Report::AllBands() const {
  std::vector<ReportBand*> out;
  out.push_back(const_cast<ReportBand*>(&pageHeader_));
  collectBands(body_, out);
  out.push_back(const_cast<ReportBand*>(&pageFooter_));
  return out;
}

ReportItem* Report::FindItem(const QString& name) const {
  for (ReportBand* band : AllBands())
    if (ReportItem* item = band->FindItem(name)) return item;
  return nullptr;
}

// ---- laid-out pages ----

const ReportPageItem* ReportPage::FindItem(const QString& name) const {
  for (const auto& item : Items)
    if (item.Name.compare(name, Qt::CaseInsensitive) == 0) return &item;
  return nullptr;
}

std::vector<const ReportPageItem*> ReportPage::FindItems(const QString& name) const {
  std::vector<const ReportPageItem*> out;
  for (const auto& item : Items)
    if (item.Name.compare(name, Qt::CaseInsensitive) == 0) out.push_back(&item);
  return out;
}

QStringList ReportPage::Texts() const {
  std::vector<const ReportPageItem*> texts;
  for (const auto& item : Items)
    if (!item.Text.isEmpty()) texts.push_back(&item);
  std::stable_sort(texts.begin(), texts.end(), [](const ReportPageItem* a, const ReportPageItem* b) {
    if (std::abs(a->Rect.top() - b->Rect.top()) > 0.01) return a->Rect.top() < b->Rect.top();
    return a->Rect.left() < b->Rect.left();
  });
  QStringList out;
  for (const ReportPageItem* item : texts) out << item->Text;
  return out;
}
