#pragma once
// A laid-out report: its pages, each with the items placed on it, in page coordinates (mm from the
// page's top-left corner) and with their final texts.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QStringList>
#include <vector>

#include "platform/report/ReportModel.h"

struct ReportPageItem {
  ReportItemKind Kind = ReportItemKind::Label;
  ReportBandKind Band = ReportBandKind::Detail;
  QString Name;
  QRectF Rect; // mm on the page
  QString Text;
  QStringList Lines;     // text kinds: the text as it prints, one entry a line
  double LineHeight = 0; // mm
  QFont Font;
  QColor TextColor;
  QColor BackColor;
  Qt::Alignment Alignment = Qt::AlignLeft | Qt::AlignTop;
  double Padding = 0;
  ReportBorders Borders;
  ReportLinePosition LinePosition = ReportLinePosition::Top;
  double PenWidth = 0;
  QColor PenColor;
  Qt::PenStyle PenStyle = Qt::SolidLine;
  ReportShapeKind Shape = ReportShapeKind::Rectangle;
  QColor FillColor;
  QImage Picture;
  bool KeepAspectRatio = true;
};

struct ReportPage {
  int Number = 0; // from 1
  QSizeF Size;    // mm
  std::vector<ReportPageItem> Items;

  // First item of that name (case-insensitive), or null; every item of that name, in print order.
  const ReportPageItem* FindItem(const QString& name) const;
  std::vector<const ReportPageItem*> FindItems(const QString& name) const;
  // Texts of the text items that print something, top to bottom and left to right.
  QStringList Texts() const;
};

struct ReportDocument {
  QString Title;
  ReportPageSetup Page;
  std::vector<ReportPage> Pages;
  int PageCount() const { return int(Pages.size()); }
};
