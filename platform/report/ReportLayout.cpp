// Page breaking: walks the bands of the report over the rows of its pipelines and places them on pages.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "platform/report/ReportDocument.h"
#include "platform/core/Format.h"
#include "platform/report/ReportFormat.h"
#include "platform/report/ReportModel.h"
#include "platform/report/ReportText.h"

namespace {

constexpr double kEps = 1e-6;

using Snapshot = std::vector<std::pair<QString, QVariant>>;

// One item of a band ready to be placed: rectangle in band coordinates, final lines.
struct Entry {
  const ReportItem* Item = nullptr;
  QRectF Rect;
  QStringList Lines;
  double LineHeight = 0;
};

struct Measured {
  std::vector<Entry> Entries;
  double Height = 0;
};

struct CalcState {
  double Sum = 0, Min = 0, Max = 0;
  long long Count = 0;
  bool Any = false;
  void Reset() { *this = CalcState(); }
};

struct ActiveBody {
  ReportBody* Body = nullptr;
  int OpenGroups = 0;          // groups whose header printed and whose footer did not
  bool ColumnHeaderOn = false; // the column header repeats on new pages
  bool InFooters = false;      // the cursor has moved past the rows being closed
  Snapshot LastRow;
  const Snapshot* Row() const { return InFooters && !LastRow.empty() ? &LastRow : nullptr; }
};

bool usesPageCount(const Report& r) {
  for (ReportBand* band : r.AllBands())
    for (const auto& item : band->Items)
      if (item->Kind == ReportItemKind::SystemVariable &&
          (item->Variable == ReportSystemVariable::PageCount || item->Variable == ReportSystemVariable::PageNOfM))
        return true;
  return false;
}

class LayoutEngine {
public:
  LayoutEngine(Report& report, int pass, bool lastPass, int knownPageCount, const QDateTime& when)
      : r_(report), pass_(pass), lastPass_(lastPass), pageCount_(knownPageCount), when_(when) {}

  ReportDocument Run() {
    doc_.Title = r_.DocumentTitle.isEmpty() ? r_.Name : r_.DocumentTitle;
    doc_.Page = r_.Page;
    printable_ = r_.Page.PrintableRect();
    if (r_.BeforePrint) {
      ReportPrintContext ctx = context(nullptr);
      ctx.PageNumber = 1;
      r_.BeforePrint(r_, ctx);
    }
    // The first page's header already reads the first row.
    startBody(r_.Body());
    newPage();
    layoutBody(r_.Body(), true);
    finishPage(true);
    return std::move(doc_);
  }

private:
  int pageNumber() const { return int(doc_.Pages.size()); }
  bool pageHasContent() const { return y_ > bodyTop_ + kEps; }

  ReportPrintContext context(ReportBody* body, const ReportGroup* group = nullptr,
                             const Snapshot* snapshot = nullptr) const {
    ReportPrintContext ctx;
    ctx.PageNumber = pageNumber();
    ctx.PageCount = pageCount_;
    ctx.Pass = pass_;
    ctx.LastPass = lastPass_;
    ctx.PrintDateTime = when_;
    ctx.Pipeline = body ? body->Pipeline : nullptr;
    ctx.Group = group;
    ctx.Snapshot = snapshot;
    return ctx;
  }

  // Page header and footer read the report's current row (the last one while footers print).
  ReportPrintContext pageContext() const {
    const ActiveBody* main = stack_.empty() ? nullptr : stack_.front();
    return context(&r_.Body(), nullptr, main ? main->Row() : nullptr);
  }

  // ---- texts of the items ----

  QString systemText(const ReportItem& item, const ReportPrintContext& ctx) const {
    const int count = pageCount_ > 0 ? pageCount_ : pageNumber();
    switch (item.Variable) {
    case ReportSystemVariable::PageNumber:
      return FormatarValorRelatorio(ctx.PageNumber, item.DisplayFormat);
    case ReportSystemVariable::PageCount:
      return FormatarValorRelatorio(count, item.DisplayFormat);
    case ReportSystemVariable::PageNOfM: {
      const QString tpl = item.DisplayFormat.contains(QLatin1String("%1")) ? item.DisplayFormat
                                                                           : QStringLiteral("Página %1 de %2");
      return tpl.arg(ctx.PageNumber).arg(count);
    }
    case ReportSystemVariable::PrintDate:
      return FormatDateTime(item.DisplayFormat.isEmpty() ? QStringLiteral("dd/mm/yyyy") : item.DisplayFormat,
                              when_);
    case ReportSystemVariable::PrintTime:
      return FormatDateTime(item.DisplayFormat.isEmpty() ? QStringLiteral("hh:nn:ss") : item.DisplayFormat,
                              when_);
    case ReportSystemVariable::PrintDateTime:
      return FormatDateTime(
          item.DisplayFormat.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn:ss") : item.DisplayFormat, when_);
    }
    return QString();
  }

  QString calcText(const ReportItem& item) {
    const CalcState& s = calcs_[&item];
    switch (item.CalcFunction) {
    case ReportCalcFunction::Sum:
      return FormatarValorRelatorio(s.Sum, item.DisplayFormat);
    case ReportCalcFunction::Count:
      return FormatarValorRelatorio(s.Count, item.DisplayFormat);
    case ReportCalcFunction::Min:
      return s.Any ? FormatarValorRelatorio(s.Min, item.DisplayFormat) : QString();
    case ReportCalcFunction::Max:
      return s.Any ? FormatarValorRelatorio(s.Max, item.DisplayFormat) : QString();
    case ReportCalcFunction::Average:
      return s.Count > 0 ? FormatarValorRelatorio(s.Sum / double(s.Count), item.DisplayFormat) : QString();
    }
    return QString();
  }

  // Runs the handlers of the band and its items and measures it; nothing when the band is hidden.
  std::optional<Measured> measure(ReportBand& band, ReportPrintContext ctx) {
    ctx.BandKind = band.Kind;
    if (band.BeforePrint) band.BeforePrint(band, ctx);
    if (!band.Visible) return std::nullopt;
    Measured m;
    m.Height = band.Height;
    for (const auto& owned : band.Items) {
      ReportItem& item = *owned;
      switch (item.Kind) {
      case ReportItemKind::DataField:
        item.Text = FormatarValorRelatorio(ctx.Value(item.FieldName), item.DisplayFormat);
        break;
      case ReportItemKind::Memo:
        if (!item.FieldName.isEmpty())
          item.Text = FormatarValorRelatorio(ctx.Value(item.FieldName), item.DisplayFormat);
        break;
      case ReportItemKind::SystemVariable:
        item.Text = systemText(item, ctx);
        break;
      case ReportItemKind::Calc:
        item.Text = calcText(item);
        break;
      default:
        break;
      }
      if (item.BeforePrint) item.BeforePrint(item, ctx);
      if (!item.Visible) continue;
      Entry e;
      e.Item = &item;
      e.Rect = item.Geometry;
      if (item.IsText()) {
        const bool wrap = item.WordWrap || item.Kind == ReportItemKind::Memo;
        e.Lines = report_text::SplitLines(item.Text, item.Font, item.Geometry.width() - 2 * item.Padding, wrap);
        e.LineHeight = report_text::LineHeight(item.Font);
        if (item.Stretch) {
          const double need = double(e.Lines.size()) * e.LineHeight + 2 * item.Padding;
          if (need > e.Rect.height()) {
            e.Rect.setHeight(need);
            m.Height = std::max(m.Height, e.Rect.bottom() + std::max(0.0, band.Height - item.Geometry.bottom()));
          }
        }
      }
      m.Entries.push_back(std::move(e));
    }
    for (Entry& e : m.Entries)
      if (e.Item->StretchWithBand)
        e.Rect.setBottom(std::max(e.Rect.top(), m.Height - std::max(0.0, band.Height - e.Item->Geometry.bottom())));
    return m;
  }

  // ---- placing ----

  void putItem(const Entry& e, double top, ReportBandKind bandKind) {
    const ReportItem& it = *e.Item;
    ReportPageItem p;
    p.Kind = it.Kind;
    p.Band = bandKind;
    p.Name = it.Name;
    p.Rect = e.Rect.translated(printable_.left(), top);
    p.Lines = e.Lines;
    p.Text = it.IsText() ? e.Lines.join(u'\n') : QString();
    p.LineHeight = e.LineHeight;
    p.Font = it.Font;
    p.TextColor = it.TextColor;
    p.BackColor = it.BackColor;
    p.Alignment = it.Alignment;
    p.Padding = it.Padding;
    p.Borders = it.Borders;
    p.LinePosition = it.LinePosition;
    p.PenWidth = it.PenWidth;
    p.PenColor = it.PenColor;
    p.PenStyle = it.PenStyle;
    p.Shape = it.Shape;
    p.FillColor = it.FillColor;
    p.Picture = it.Picture;
    p.KeepAspectRatio = it.KeepAspectRatio;
    doc_.Pages.back().Items.push_back(std::move(p));
  }

  // A band that never breaks (page header and footer, repeated headers): placed at `top`.
  double placeFixed(ReportBand& band, const ReportPrintContext& ctx, double top, bool fromBottom = false) {
    if (band.IsEmpty()) return 0;
    std::optional<Measured> m = measure(band, ctx);
    if (!m) return 0;
    if (fromBottom) top -= m->Height;
    for (const Entry& e : m->Entries) putItem(e, top, band.Kind);
    return m->Height;
  }

  void newPage() {
    if (pageOpen_) finishPage(false);
    ReportPage page;
    page.Number = pageNumber() + 1;
    page.Size = r_.Page.PageSize();
    doc_.Pages.push_back(std::move(page));
    pageOpen_ = true;
    const bool first = pageNumber() == 1;
    ReportBand& footer = r_.PageFooter();
    const bool footerHere = footer.Visible && (!first || footer.PrintOnFirstPage);
    bottom_ = printable_.bottom() - (footerHere ? footer.Height : 0);
    y_ = printable_.top();
    bodyTop_ = y_;
    ReportBand& header = r_.PageHeader();
    if (!first || header.PrintOnFirstPage) y_ += placeFixed(header, pageContext(), y_);
    // Headers that go on from the previous page.
    for (ActiveBody* ab : stack_) {
      if (ab->ColumnHeaderOn && ab->Body->ColumnHeaderOnEveryPage && ab->Body->HasColumnHeader())
        y_ += placeFixed(ab->Body->ColumnHeader(), context(ab->Body, nullptr, ab->Row()), y_);
      for (int g = 0; g < ab->OpenGroups; ++g) {
        ReportGroup& group = *ab->Body->Groups[size_t(g)];
        if (group.ReprintHeaderOnNewPage)
          y_ += placeFixed(group.Header, context(ab->Body, &group, ab->Row()), y_);
      }
    }
    bodyTop_ = y_;
  }

  void finishPage(bool last) {
    if (!pageOpen_) return;
    ReportBand& footer = r_.PageFooter();
    const bool first = pageNumber() == 1;
    if ((!first || footer.PrintOnFirstPage) && (!last || footer.PrintOnLastPage))
      placeFixed(footer, pageContext(), printable_.bottom(), true);
    pageOpen_ = false;
  }

  // Places a band of a body where the page has got to, breaking pages as needed, then its sub-reports.
  void placeBand(ReportBand& band, ReportBody* body, const ReportGroup* group = nullptr,
                 const Snapshot* snapshot = nullptr) {
    if (band.IsEmpty()) return;
    if (band.NewPageBefore && pageHasContent()) newPage();
    std::optional<Measured> m = measure(band, context(body, group, snapshot));
    if (!m) return;
    if (y_ + m->Height > bottom_ + kEps && pageHasContent() && band.KeepTogether) {
      newPage();
      m = measure(band, context(body, group, snapshot));
      if (!m) return;
    }
    if (y_ + m->Height > bottom_ + kEps)
      placeSplit(*m, band.Kind);
    else {
      for (const Entry& e : m->Entries) putItem(e, y_, band.Kind);
      y_ += m->Height;
    }
    for (const auto& sub : band.SubReports) layoutBody(*sub);
  }

  // A band taller than what is left: the part that fits here, the rest on the next pages. Texts break
  // between lines; other items go whole to the page their top falls on.
  void placeSplit(Measured m, ReportBandKind kind) {
    std::vector<Entry> pending = std::move(m.Entries);
    double total = m.Height;
    double off = 0; // band coordinate at the top of the current fragment
    for (;;) {
      const double avail = bottom_ - y_;
      const double end = off + avail;
      const double base = y_ - off;
      if (total <= end + kEps) {
        for (const Entry& e : pending) putItem(e, base, kind);
        y_ += total - off;
        return;
      }
      const bool fresh = !pageHasContent();
      bool progressed = false;
      std::vector<Entry> later;
      std::stable_sort(pending.begin(), pending.end(),
                       [](const Entry& a, const Entry& b) { return a.Rect.top() < b.Rect.top(); });
      for (Entry& e : pending) {
        if (e.Rect.bottom() <= end + kEps) {
          putItem(e, base, kind);
          progressed = true;
        } else if (e.Rect.top() >= end - kEps) {
          later.push_back(e);
        } else if (!e.Lines.isEmpty() && e.LineHeight > 0 && !e.Item->StretchWithBand) {
          const double pad = e.Item->Padding;
          int fit = int(std::floor((end - e.Rect.top() - pad + kEps) / e.LineHeight));
          if (fit <= 0 && fresh && e.Rect.top() <= off + kEps) fit = 1;
          if (fit >= e.Lines.size()) {
            putItem(e, base, kind);
            progressed = true;
          } else if (fit > 0) {
            Entry head = e;
            head.Lines = e.Lines.mid(0, fit);
            head.Rect.setBottom(std::min(end, e.Rect.top() + pad + fit * e.LineHeight + pad));
            putItem(head, base, kind);
            Entry rest = e;
            rest.Lines = e.Lines.mid(fit);
            rest.Rect = QRectF(e.Rect.left(), end, e.Rect.width(), rest.Lines.size() * e.LineHeight + 2 * pad);
            total = std::max(total, rest.Rect.bottom() + std::max(0.0, total - e.Rect.bottom()));
            later.push_back(rest);
            progressed = true;
          } else {
            const double shift = end - e.Rect.top();
            total = std::max(total, e.Rect.bottom() + shift + std::max(0.0, total - e.Rect.bottom()));
            e.Rect.translate(0, shift);
            later.push_back(e);
          }
        } else if (e.Item->StretchWithBand) {
          // Frames that follow the band: the part on this page, the rest from the top of the next.
          Entry head = e;
          head.Rect.setBottom(end);
          putItem(head, base, kind);
          Entry rest = e;
          rest.Lines.clear();
          rest.Rect.setTop(end);
          later.push_back(rest);
        } else if (e.Rect.top() <= off + kEps || fresh) {
          putItem(e, base, kind);
          progressed = true;
        } else {
          const double shift = end - e.Rect.top();
          total = std::max(total, e.Rect.bottom() + shift + std::max(0.0, total - e.Rect.bottom()));
          e.Rect.translate(0, shift);
          later.push_back(e);
        }
      }
      y_ = bottom_;
      if (!progressed && fresh) {
        // Nothing fits even on an empty page: print the rest here, past the bottom.
        for (const Entry& e : later) putItem(e, base, kind);
        return;
      }
      pending = std::move(later);
      off = end;
      newPage();
    }
  }

  // ---- bodies ----

  std::vector<ReportItem*> calcItems(ReportBody& body) const {
    std::vector<ReportItem*> out;
    for (ReportBand* band : body.Bands())
      for (const auto& item : band->Items)
        if (item->Kind == ReportItemKind::Calc) out.push_back(item.get());
    return out;
  }

  Snapshot takeSnapshot(ReportBody& body) const {
    Snapshot s;
    QStringList names = body.Pipeline->FieldNames();
    if (names.isEmpty()) {
      for (ReportBand* band : body.Bands())
        for (const auto& item : band->Items)
          if (!item->FieldName.isEmpty() && !names.contains(item->FieldName, Qt::CaseInsensitive))
            names << item->FieldName;
    }
    for (const QString& n : names) s.emplace_back(n, body.Pipeline->FieldValue(n));
    return s;
  }

  void accumulate(const std::vector<ReportItem*>& items, ReportBody& body) {
    for (ReportItem* item : items) {
      CalcState& s = calcs_[item];
      if (item->FieldName.isEmpty()) {
        ++s.Count;
        continue;
      }
      const QVariant v = body.Pipeline->FieldValue(item->FieldName);
      if (!v.isValid() || v.isNull()) continue;
      const double d = v.toDouble();
      ++s.Count;
      s.Sum += d;
      s.Min = s.Any ? std::min(s.Min, d) : d;
      s.Max = s.Any ? std::max(s.Max, d) : d;
      s.Any = true;
    }
  }

  static QVariant groupKey(const ReportGroup& g, const ReportDataPipeline& p) {
    return g.KeyExpression ? g.KeyExpression(p) : QVariant();
  }

  void startBody(ReportBody& body) {
    if (body.BeforeStart) body.BeforeStart(body, context(&body));
    if (body.Pipeline) body.Pipeline->First();
  }

  void layoutBody(ReportBody& body, bool started = false) {
    if (!started) startBody(body);
    ReportDataPipeline* pipe = body.Pipeline;
    const bool empty = pipe && pipe->Eof();
    if (empty && !body.PrintWhenEmpty) return;
    if (body.NewPageBefore && pageHasContent()) newPage();

    const std::vector<ReportItem*> calcs = calcItems(body);
    for (ReportItem* c : calcs) calcs_[c].Reset();

    ActiveBody ab;
    ab.Body = &body;
    stack_.push_back(&ab);

    if (body.HasTitle()) placeBand(body.Title(), &body);
    if (body.HasColumnHeader()) {
      const double detailHeight = body.HasDetail() ? body.Detail().Height : 0;
      if (pageHasContent() && y_ + body.ColumnHeader().Height + detailHeight > bottom_ + kEps) newPage();
      placeBand(body.ColumnHeader(), &body);
      ab.ColumnHeaderOn = true;
    }

    if (!pipe) {
      if (body.HasDetail()) placeBand(body.Detail(), &body);
    } else {
      const size_t n = body.Groups.size();
      std::vector<QVariant> keys(n);
      size_t startLevel = 0;
      bool firstRow = true;
      while (!pipe->Eof()) {
        for (size_t j = 0; j < n; ++j) keys[j] = groupKey(*body.Groups[j], *pipe);
        for (size_t j = startLevel; j < n; ++j) {
          ReportGroup& g = *body.Groups[j];
          for (ReportItem* c : calcs)
            if (!c->ResetGroup.isEmpty() && c->ResetGroup.compare(g.Name, Qt::CaseInsensitive) == 0)
              calcs_[c].Reset();
          ab.OpenGroups = int(j);
          if (g.NewPageOnBreak && !firstRow && pageHasContent()) newPage();
          const double detailHeight = body.HasDetail() ? body.Detail().Height : 0;
          if (g.KeepHeaderWithDetail && pageHasContent() && y_ + g.Header.Height + detailHeight > bottom_ + kEps)
            newPage();
          placeBand(g.Header, &body, &g);
          ab.OpenGroups = int(j + 1);
        }
        accumulate(calcs, body);
        if (body.HasDetail()) placeBand(body.Detail(), &body);
        ab.LastRow = takeSnapshot(body);
        pipe->Next();
        size_t breakLevel = n;
        if (pipe->Eof()) {
          breakLevel = 0;
        } else {
          for (size_t j = 0; j < n; ++j)
            if (groupKey(*body.Groups[j], *pipe) != keys[j]) {
              breakLevel = j;
              break;
            }
        }
        ab.InFooters = true;
        for (size_t j = n; j-- > breakLevel;) {
          ReportGroup& g = *body.Groups[j];
          placeBand(g.Footer, &body, &g, &ab.LastRow);
          ab.OpenGroups = int(j);
        }
        ab.InFooters = false;
        startLevel = breakLevel;
        firstRow = false;
      }
    }

    ab.ColumnHeaderOn = false;
    ab.InFooters = true;
    if (body.HasSummary()) placeBand(body.Summary(), &body, nullptr, ab.Row());
    stack_.pop_back();
  }

  Report& r_;
  int pass_;
  bool lastPass_;
  int pageCount_;
  QDateTime when_;
  ReportDocument doc_;
  QRectF printable_;
  double y_ = 0, bodyTop_ = 0, bottom_ = 0;
  bool pageOpen_ = false;
  std::vector<ActiveBody*> stack_;
  std::map<const ReportItem*, CalcState> calcs_;
};

} // namespace

ReportDocument Report::Generate() {
  const QDateTime when = Clock ? Clock() : QDateTime::currentDateTime();
  const bool twoPasses = Passes == ReportPasses::Two || (Passes == ReportPasses::Auto && usesPageCount(*this));
  if (!twoPasses) return LayoutEngine(*this, 1, true, 0, when).Run();
  const int pages = LayoutEngine(*this, 1, false, 0, when).Run().PageCount();
  return LayoutEngine(*this, 2, true, pages, when).Run();
}
