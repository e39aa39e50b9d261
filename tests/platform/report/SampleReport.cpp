#include "SampleReport.h"

#include <QPainter>

namespace sample {

QDateTime PrintTime() { return QDateTime(QDate(2024, 3, 15), QTime(14, 30, 5)); }

void FillRows(ReportMemoryPipeline& rows, int count, int companies) {
  rows.SetFieldNames({"CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "VALOR", "DESCRICAO_ERRO"});
  const QStringList especies = {"NFE", "CTE", "NFS", "NFCE"};
  for (int i = 0; i < count; ++i) {
    const int empresa = 1 + (i * companies) / std::max(1, count);
    QString descricao = QStringLiteral("Conta contábil não parametrizada para a categoria %1").arg(100 + i);
    if (i % 7 == 3)
      descricao += QStringLiteral(": o lançamento de débito da nota não encontrou conta no plano de contas "
                                  "do exercício, verifique a parametrização da categoria e do histórico "
                                  "padrão antes de contabilizar novamente o período");
    rows.AppendRow({empresa, QDate(2024, 2, 1 + i % 28), 5000 + i, especies[i % especies.size()],
                    QStringLiteral("%1").arg(100200 + i), 1234.56 * (i + 1) / 3.0, descricao});
  }
}

std::unique_ptr<Report> MakeListReport(ReportMemoryPipeline& rows) {
  auto report = std::make_unique<Report>();
  Report& r = *report;
  r.Name = QStringLiteral("Relatorio");
  r.DocumentTitle = QStringLiteral("Relação Inconsistências Contabilização");
  r.Clock = &PrintTime;
  r.Page.Margins = {12, 10, 12, 10};
  const double w = r.Page.PrintableRect().width(); // 186 mm

  QFont bold(QStringLiteral("Arial"), 9);
  bold.setBold(true);
  QFont normal(QStringLiteral("Arial"), 8);
  QFont title(QStringLiteral("Arial"), 14);
  title.setBold(true);

  ReportBand& header = r.PageHeader();
  header.Height = 27;
  header.DefaultFont = normal;
  QImage logo(120, 120, QImage::Format_ARGB32);
  logo.fill(Qt::transparent);
  {
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(30, 80, 150));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(4, 4, 112, 112));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(40, 28, 14, 64));
    p.drawPolygon(QPolygonF({QPointF(54, 60), QPointF(86, 28), QPointF(100, 28), QPointF(62, 66)}));
    p.drawPolygon(QPolygonF({QPointF(58, 58), QPointF(100, 92), QPointF(84, 92), QPointF(50, 66)}));
  }
  header.AddPicture("Logo", {0, 0, 14, 14}, logo);
  ReportItem& t = header.AddLabel("Titulo", {40, 1, w - 40, 8}, "Relação Inconsistências Contabilização");
  t.Font = title;
  t.Alignment = Qt::AlignRight | Qt::AlignVCenter;
  header.AddLabel("lbEmpresa", {18, 10, 18, 5}, "Empresa:").Font = bold;
  header.AddLabel("pplbEmpresa", {36, 10, 110, 5}, "");
  header.AddLabel("lbPeriodo", {18, 15, 18, 5}, "Período:").Font = bold;
  header.AddLabel("pplbPeriodo", {36, 15, 110, 5}, "");
  header.AddLine("LinhaCabecalho", {0, 21, w, 1}, ReportLinePosition::Top, 0.5);

  ReportBody& body = r.Body();
  body.Pipeline = &rows;
  ReportBand& cols = body.ColumnHeader();
  cols.Height = 6;
  cols.DefaultFont = bold;
  struct Col {
    const char* name;
    const char* title;
    double x, width;
    Qt::Alignment align;
  };
  const Col columns[] = {{"tEmpresa", "Empresa", 0, 15, Qt::AlignRight},
                         {"tData", "Data", 18, 18, Qt::AlignLeft},
                         {"tChave", "Chave", 37, 14, Qt::AlignRight},
                         {"tEspecie", "Espécie", 55, 15, Qt::AlignLeft},
                         {"tDocumento", "Documento", 71, 20, Qt::AlignLeft},
                         {"tValor", "Valor", 91, 26, Qt::AlignRight},
                         {"tDescricao", "Descrição", 120, w - 120, Qt::AlignLeft}};
  ReportItem& bg = cols.AddShape("FundoColunas", {0, 0.5, w, 5});
  bg.FillColor = QColor(225, 232, 242);
  bg.PenWidth = 0;
  for (const Col& c : columns) {
    ReportItem& it = cols.AddLabel(c.name, {c.x, 0.5, c.width, 5}, QString::fromUtf8(c.title));
    it.Alignment = c.align | Qt::AlignVCenter;
  }

  ReportGroup& g = body.AddGroup("GrupoEmpresa", "CODIGO_EMPRESA");
  g.ReprintHeaderOnNewPage = true;
  g.Header.Height = 6;
  g.Header.DefaultFont = bold;
  g.Header.AddLabel("lbGrupo", {0, 1, 30, 5}, "Empresa:");
  g.Header.AddDataField("GrupoCodigo", {18, 1, 20, 5}, "CODIGO_EMPRESA", "0000");
  g.Footer.Height = 8;
  g.Footer.DefaultFont = bold;
  g.Footer.AddLine("LinhaGrupo", {91, 0.5, 26, 1}, ReportLinePosition::Top, 0.3);
  g.Footer.AddLabel("lbTotalGrupo", {0, 1.5, 60, 5}, "Total da empresa:");
  g.Footer.AddCalc("QtdGrupo", {37, 1.5, 14, 5}, ReportCalcFunction::Count, "", "0").Alignment = Qt::AlignRight;
  g.Footer.AddCalc("SomaGrupo", {91, 1.5, 26, 5}, ReportCalcFunction::Sum, "VALOR", "#,0.00").Alignment =
      Qt::AlignRight;
  g.Footer.Items.back()->ResetGroup = "GrupoEmpresa";
  g.Footer.FindItem("QtdGrupo")->ResetGroup = "GrupoEmpresa";

  ReportBand& d = body.Detail();
  d.Height = 5;
  d.DefaultFont = normal;
  d.AddDataField("CODIGO_EMPRESA", {0, 0.5, 15, 4.5}, "CODIGO_EMPRESA").Alignment = Qt::AlignRight;
  d.AddDataField("DATA", {18, 0.5, 18, 4.5}, "DATA");
  d.AddDataField("CHAVE", {37, 0.5, 14, 4.5}, "CHAVE").Alignment = Qt::AlignRight;
  d.AddDataField("ESPECIE", {55, 0.5, 15, 4.5}, "ESPECIE");
  d.AddDataField("DOCUMENTO", {71, 0.5, 20, 4.5}, "DOCUMENTO");
  d.AddDataField("VALOR", {91, 0.5, 26, 4.5}, "VALOR", "#,0.00").Alignment = Qt::AlignRight;
  ReportItem& memo = d.AddMemo("DESCRICAO_ERRO", {120, 0.5, w - 120, 4.5});
  memo.FieldName = "DESCRICAO_ERRO";

  ReportBand& sum = body.Summary();
  sum.Height = 9;
  sum.DefaultFont = bold;
  sum.AddLine("LinhaTotal", {0, 1, w, 1}, ReportLinePosition::Top, 0.5);
  sum.AddLabel("lbTotalGeral", {0, 2.5, 60, 5}, "Total geral:");
  sum.AddCalc("QtdGeral", {37, 2.5, 14, 5}, ReportCalcFunction::Count, "", "0").Alignment = Qt::AlignRight;
  sum.AddCalc("SomaGeral", {91, 2.5, 26, 5}, ReportCalcFunction::Sum, "VALOR", "#,0.00").Alignment =
      Qt::AlignRight;

  ReportBand& footer = r.PageFooter();
  footer.Height = 8;
  footer.DefaultFont = normal;
  footer.AddLine("LinhaRodape", {0, 1, w, 1}, ReportLinePosition::Top, 0.3);
  footer.AddLabel("Produto", {0, 2.5, 80, 4.5}, "Korva Sistemas de Gestão");
  footer.AddLabel("lbEmissao", {88, 2.5, 16, 4.5}, "Emissão:");
  footer.AddSystemVariable("Emissao", {103, 2.5, 34, 4.5}, ReportSystemVariable::PrintDateTime);
  footer.AddLabel("lbPagina", {w - 32, 2.5, 10, 4.5}, "Pag.:");
  footer.AddSystemVariable("Pagina", {w - 22, 2.5, 22, 4.5}, ReportSystemVariable::PageNOfM, "%1 de %2")
      .Alignment = Qt::AlignRight;

  r.BeforePrint = [](Report& rep, const ReportPrintContext&) {
    rep.FindItem("pplbEmpresa")->Text = QStringLiteral("0001 - Empresa Demonstração Ltda");
    rep.FindItem("pplbPeriodo")->Text = QStringLiteral("15/03/2024 a 15/03/2024");
  };
  return report;
}

} // namespace sample
