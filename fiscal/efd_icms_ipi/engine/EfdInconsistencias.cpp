#include "fiscal/efd_icms_ipi/engine/EfdInconsistencias.h"

#include <QFont>

#include "platform/db/DataSet.h"
#include "platform/report/ReportModel.h"

namespace korva::efd {

QStringList CamposInscricao() {
  return {QStringLiteral("ORDEM"),          QStringLiteral("SECAO"),       QStringLiteral("TITULO_CODIGO"),
          QStringLiteral("TITULO_NOME"),    QStringLiteral("TITULO_DETALHE"), QStringLiteral("TITULO_UF"),
          QStringLiteral("CODIGO"),         QStringLiteral("NOME"),        QStringLiteral("DETALHE"),
          QStringLiteral("UF"),             QStringLiteral("QUANTIDADE")};
}

void CopiaLinhasInscricao(TDataSet& query, ReportMemoryPipeline& rows) {
  const QStringList campos = CamposInscricao();
  rows.SetFieldNames(campos);
  std::vector<TField*> fields;
  for (const QString& c : campos) fields.push_back(query.FieldByName(c));
  while (!query.Eof()) {
    QVariantList valores;
    for (TField* f : fields) valores << f->Value();
    rows.AppendRow(valores);
    query.Next();
  }
}

void MontaRelatorioInscricao(Report& r, ReportDataPipeline& rows) {
  r.Name = QStringLiteral("RB_Inscricao");
  r.DocumentTitle = QStringLiteral("Inconsistências");
  r.Page = ReportPageSetup();
  r.Body().Pipeline = &rows;
  r.Body().Groups.clear();

  QFont normal(QStringLiteral("Arial"), 8);
  QFont negrito = normal;
  negrito.setBold(true);
  QFont titulo = negrito;
  titulo.setPointSize(10);

  ReportGroup& g = r.Body().AddGroup(QStringLiteral("Secao"), QStringLiteral("SECAO"));
  g.ReprintHeaderOnNewPage = true;
  ReportBand& h = g.Header;
  h.Items.clear();
  h.Height = 14;
  h.DefaultFont = titulo;
  h.AddDataField(QStringLiteral("Titulo"), {0, 1, 190, 6}, QStringLiteral("SECAO"));
  h.DefaultFont = negrito;
  h.AddDataField(QStringLiteral("TituloCodigo"), {0, 8, 30, 5}, QStringLiteral("TITULO_CODIGO"));
  h.AddDataField(QStringLiteral("TituloNome"), {32, 8, 98, 5}, QStringLiteral("TITULO_NOME"));
  h.AddDataField(QStringLiteral("TituloDetalhe"), {132, 8, 40, 5}, QStringLiteral("TITULO_DETALHE"));
  h.AddDataField(QStringLiteral("TituloUF"), {174, 8, 16, 5}, QStringLiteral("TITULO_UF"));
  h.AddLine(QStringLiteral("LinhaTitulo"), {0, 13.5, 190, 0.5}, ReportLinePosition::Top, 0.2);

  ReportBand& d = r.Body().Detail();
  d.Items.clear();
  d.Height = 5;
  d.DefaultFont = normal;
  d.AddDataField(QStringLiteral("Codigo"), {0, 0, 30, 5}, QStringLiteral("CODIGO"));
  d.AddDataField(QStringLiteral("Nome"), {32, 0, 98, 5}, QStringLiteral("NOME"));
  d.AddDataField(QStringLiteral("Detalhe"), {132, 0, 40, 5}, QStringLiteral("DETALHE"));
  d.AddDataField(QStringLiteral("UF"), {174, 0, 16, 5}, QStringLiteral("UF"));

  ReportBand& f = g.Footer;
  f.Items.clear();
  f.Height = 9;
  f.DefaultFont = negrito;
  f.AddLine(QStringLiteral("LinhaRodape"), {0, 0.5, 190, 0.5}, ReportLinePosition::Top, 0.2);
  f.AddLabel(QStringLiteral("RotuloTotal"), {0, 2, 70, 5}, QStringLiteral("Numero de inconsistências encontradas: "));
  ReportItem& soma = f.AddCalc(QStringLiteral("Total"), {70, 2, 30, 5}, ReportCalcFunction::Sum,
                               QStringLiteral("QUANTIDADE"), QStringLiteral("0"));
  soma.ResetGroup = QStringLiteral("Secao");

  ReportBand& rodape = r.PageFooter();
  rodape.Items.clear();
  rodape.Height = 6;
  rodape.DefaultFont = normal;
  ReportItem& pagina = rodape.AddSystemVariable(QStringLiteral("Pagina"), {130, 1, 60, 5},
                                                ReportSystemVariable::PageNOfM,
                                                QStringLiteral("Página %1 de %2"));
  pagina.Alignment = Qt::AlignRight | Qt::AlignTop;
}

} // namespace korva::efd
