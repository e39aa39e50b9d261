#pragma once
// A report as a model: the page, the page bands, and a body of data bands (title, column header,
// groups, detail, summary) fed by a ReportDataPipeline. Items sit in bands at positions in millimetres.
// Generate() lays the report out into pages (ReportDocument) that the renderer paints and a test reads
// item by item.
//
//   Report r;
//   r.Body().Pipeline = &rows;
//   r.PageHeader().Height = 15;
//   r.PageHeader().AddLabel("Titulo", {0, 0, 190, 8}, "Relação de Notas");
//   ReportBand& d = r.Body().Detail();
//   d.Height = 5;
//   d.AddDataField("Valor", {150, 0, 40, 5}, "VALOR", "#,0.00").Alignment = Qt::AlignRight;
//   r.PageFooter().AddSystemVariable("Pagina", {150, 0, 40, 5}, ReportSystemVariable::PageNOfM);
//   ReportDocument doc = r.Generate();
//
// Handlers (before print of the report, of a band, of an item) change the model itself, as the
// system's code does: what they set stays until set again. A band's handlers may run more than once
// when the band moves to the next page, and the whole report runs twice when an item shows the page
// count (the second pass knows it).
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "platform/report/ReportDataPipeline.h"

class Report;
class ReportBand;
class ReportBody;
class ReportGroup;
class ReportItem;
struct ReportDocument;

enum class ReportPaper { A4, Letter, Legal, Custom };
enum class ReportOrientation { Portrait, Landscape };

struct ReportMargins {
  double Left = 10, Top = 10, Right = 10, Bottom = 10; // mm
};

struct ReportPageSetup {
  ReportPaper Paper = ReportPaper::A4;
  QSizeF CustomSize;                                      // mm, width x height, for Custom
  ReportOrientation Orientation = ReportOrientation::Portrait;
  ReportMargins Margins;

  // Size of the page as it is read, after the orientation (mm).
  QSizeF PageSize() const;
  // Area inside the margins (mm, from the page's top-left corner).
  QRectF PrintableRect() const;
  // The page for a printer or PDF writer, without margins (the report places everything itself).
  QPageLayout PageLayout() const;
};

enum class ReportBandKind { Title, PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

enum class ReportItemKind {
  Label,          // static text
  DataField,      // a field of the current row, with a display format
  SystemVariable, // page number, page count, "page N of M", print date or time
  Memo,           // text on several lines (its own text or a field), word-wrapped, may stretch
  Calc,           // sum, count, min, max or average of a field over the rows of a group or body
  Line,
  Shape,
  Picture
};

enum class ReportSystemVariable { PageNumber, PageCount, PageNOfM, PrintDate, PrintTime, PrintDateTime };
enum class ReportCalcFunction { Sum, Count, Min, Max, Average };
enum class ReportShapeKind { Rectangle, RoundRect, Ellipse };
enum class ReportLinePosition { Top, Bottom, Left, Right };

struct ReportBorders {
  bool Left = false, Top = false, Right = false, Bottom = false;
  double Width = 0.2; // mm
  QColor Color = Qt::black;
  bool Any() const { return Left || Top || Right || Bottom; }
  static ReportBorders All(double width = 0.2) { return {true, true, true, true, width, Qt::black}; }
};

// What a handler sees while a band is being printed.
struct ReportPrintContext {
  int PageNumber = 0;
  int PageCount = 0; // 0 while not known yet (first pass)
  int Pass = 1;
  bool LastPass = true;
  QDateTime PrintDateTime;
  // Pipeline of the body being printed (null outside a body).
  ReportDataPipeline* Pipeline = nullptr;
  ReportBandKind BandKind = ReportBandKind::Detail;
  // Group of the band (group header and footer), else null.
  const ReportGroup* Group = nullptr;
  // Value of a field of the current row; in a group footer and the summary, of the last row printed.
  QVariant Value(const QString& field) const;

  // Set by the layout: the copy of the last row while footers print.
  const std::vector<std::pair<QString, QVariant>>* Snapshot = nullptr;
};

using ReportItemHandler = std::function<void(ReportItem&, const ReportPrintContext&)>;
using ReportBandHandler = std::function<void(ReportBand&, const ReportPrintContext&)>;

class ReportItem {
public:
  ReportItem(ReportItemKind kind, QString name, const QRectF& geometry);

  ReportItemKind Kind;
  QString Name;
  QRectF Geometry;  // mm, from the band's top-left corner
  bool Visible = true;

  // Text kinds: the caption of a label or memo; for data fields, system variables and calcs the
  // layout writes the value's text here before the item's handler runs.
  QString Text;
  QString FieldName;     // DataField, Calc, and a Memo bound to a field
  QString DisplayFormat; // see ReportFormat.h; for PageNOfM a template with %1 and %2
  QFont Font;
  QColor TextColor = Qt::black;
  QColor BackColor;      // invalid: transparent
  Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignTop;
  bool WordWrap = false; // labels and data fields; memos always wrap
  bool Stretch = false;  // grows (and the band with it) to show the whole text
  bool StretchWithBand = false; // height follows the band's final height
  double Padding = 0.0;  // mm between the border and the text
  ReportBorders Borders;

  ReportSystemVariable Variable = ReportSystemVariable::PageNumber;
  ReportCalcFunction CalcFunction = ReportCalcFunction::Sum;
  QString ResetGroup; // Calc: group whose start resets it (empty: the start of the body)

  ReportLinePosition LinePosition = ReportLinePosition::Top;
  double PenWidth = 0.3; // mm, lines and shapes
  QColor PenColor = Qt::black;
  Qt::PenStyle PenStyle = Qt::SolidLine;
  ReportShapeKind Shape = ReportShapeKind::Rectangle;
  QColor FillColor; // invalid: not filled

  QImage Picture;
  bool KeepAspectRatio = true;

  ReportItemHandler BeforePrint;

  bool IsText() const;
};

class ReportBand {
public:
  explicit ReportBand(ReportBandKind kind, double height = 0);
  ~ReportBand();
  ReportBand(const ReportBand&) = delete;
  ReportBand& operator=(const ReportBand&) = delete;

  ReportBandKind Kind;
  double Height; // mm, the design height; stretching items may make it taller
  bool Visible = true;
  // Moves to the next page whole when it does not fit (a band taller than a page is split anyway).
  bool KeepTogether = true;
  bool NewPageBefore = false;  // title, detail, summary: always start on a new page
  bool PrintOnFirstPage = true; // page header and footer
  bool PrintOnLastPage = true;  // page footer
  ReportBandHandler BeforePrint;

  std::vector<std::unique_ptr<ReportItem>> Items;
  // Bodies printed below the band each time it prints (master-detail, sections of other data).
  std::vector<std::unique_ptr<ReportBody>> SubReports;

  ReportItem& AddItem(std::unique_ptr<ReportItem> item);
  ReportItem& AddLabel(const QString& name, const QRectF& geometry, const QString& text);
  ReportItem& AddDataField(const QString& name, const QRectF& geometry, const QString& field,
                           const QString& displayFormat = QString());
  ReportItem& AddSystemVariable(const QString& name, const QRectF& geometry, ReportSystemVariable variable,
                                const QString& displayFormat = QString());
  // A memo with its own text; set FieldName to bind it to a field instead.
  ReportItem& AddMemo(const QString& name, const QRectF& geometry, const QString& text = QString(),
                      bool stretch = true);
  ReportItem& AddCalc(const QString& name, const QRectF& geometry, ReportCalcFunction function,
                      const QString& field, const QString& displayFormat = QString());
  ReportItem& AddLine(const QString& name, const QRectF& geometry,
                      ReportLinePosition position = ReportLinePosition::Top, double penWidth = 0.3);
  ReportItem& AddShape(const QString& name, const QRectF& geometry,
                       ReportShapeKind shape = ReportShapeKind::Rectangle);
  ReportItem& AddPicture(const QString& name, const QRectF& geometry, const QImage& picture);
  ReportBody& AddSubReport(const QString& name);

  // The item of that name (case-insensitive) in this band, or null.
  ReportItem* FindItem(const QString& name) const;
  bool IsEmpty() const { return Items.empty() && SubReports.empty() && Height <= 0; }

  // Font given to items added from now on.
  QFont DefaultFont;
};

class ReportGroup {
public:
  explicit ReportGroup(QString name);

  QString Name;
  // Key over the current row; a new group starts when it changes.
  std::function<QVariant(const ReportDataPipeline&)> KeyExpression;
  void SetKeyField(const QString& field);

  ReportBand Header{ReportBandKind::GroupHeader};
  ReportBand Footer{ReportBandKind::GroupFooter};
  bool ReprintHeaderOnNewPage = false; // header again at the top of each page the group goes on to
  bool NewPageOnBreak = false;         // every group after the first starts a new page
  bool KeepHeaderWithDetail = true;    // header not left alone at the foot of a page
};

class ReportBody {
public:
  explicit ReportBody(QString name = QString());
  ~ReportBody();
  ReportBody(const ReportBody&) = delete;
  ReportBody& operator=(const ReportBody&) = delete;

  QString Name;
  ReportDataPipeline* Pipeline = nullptr; // not owned; without one the detail prints once
  bool ColumnHeaderOnEveryPage = true;
  bool NewPageBefore = false;  // a sub-report that starts on a new page
  bool PrintWhenEmpty = true;  // false: nothing of the body prints when the pipeline has no row
  // Runs when the body starts, before First(): a sub-report re-opens its rows for the master row here.
  std::function<void(ReportBody&, const ReportPrintContext&)> BeforeStart;

  ReportBand& Title();
  ReportBand& ColumnHeader();
  ReportBand& Detail();
  ReportBand& Summary();
  bool HasTitle() const { return bool(title_); }
  bool HasColumnHeader() const { return bool(columnHeader_); }
  bool HasDetail() const { return bool(detail_); }
  bool HasSummary() const { return bool(summary_); }

  // Groups, outermost first.
  ReportGroup& AddGroup(const QString& name, const QString& keyField = QString());
  std::vector<std::unique_ptr<ReportGroup>> Groups;
  ReportGroup* FindGroup(const QString& name) const;

  // Bands of the body in print order (without those of its sub-reports).
  std::vector<ReportBand*> Bands() const;

private:
  std::unique_ptr<ReportBand> title_, columnHeader_, detail_, summary_;
};

enum class ReportPasses { Auto, One, Two };

class Report {
public:
  Report();
  ~Report();
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  QString Name;
  QString DocumentTitle; // title of the print job and of the PDF
  ReportPageSetup Page;
  ReportPasses Passes = ReportPasses::Auto; // Auto: two when an item shows the page count
  // Runs at the start of each pass.
  std::function<void(Report&, const ReportPrintContext&)> BeforePrint;
  // The print date and time (the local clock unless set).
  std::function<QDateTime()> Clock;

  ReportBand& PageHeader() { return pageHeader_; }
  ReportBand& PageFooter() { return pageFooter_; }
  ReportBody& Body() { return body_; }

  // Searches every band, the sub-reports' too.
  ReportItem* FindItem(const QString& name) const;
  // Every band of the report, sub-reports' included.
  std::vector<ReportBand*> AllBands() const;

  // Lays the report out; the pipelines are read from their first row.
  ReportDocument Generate();

private:
  ReportBand pageHeader_{ReportBandKind::PageHeader};
  ReportBand pageFooter_{ReportBandKind::PageFooter};
  ReportBody body_;
};
