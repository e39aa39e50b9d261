// The printed apuração books: the page numbering, the refusals of the window, the books of a small
// period printed to PDF and read back, the credit brought forward of a partial apuração, the window
// opened from the ledger and the first page in the preview.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "../Apuracao.h"
#include "fiscal/icms_ipi/U_Apuracao_icms_ipi.h"
#include "frame/print/Impressora.h"
#include "frame/print/U_Preview.h"
#include "platform/core/Exceptions.h"

using namespace apuracao;

namespace {

// ---- Numbering ------------------------------------------------------------------------------------

// Book/page of each page of a run of reports, as the headings show them.
QStringList Paginas(double n, double p, double livro, double folha, const std::vector<int>& paginasPorRelatorio) {
  TNumeracaoLivro num;
  num.numero_pagina_livro_entrada = n;
  num.pagina_inicial_livro_entrada = p;
  num.IniciaExecucao(livro, folha);
  QStringList out;
  for (int paginas : paginasPorRelatorio) {
    num.IniciaRelatorio();
    for (int pg = 1; pg <= paginas; ++pg) {
      num.Numera(pg);
      const QString uma = FormataNumeroLivro(num.livro) + u'/' + FormataNumeroLivro(num.folha);
      num.Numera(pg);  // the heading printed again on the same page
      EXPECT_EQ(FormataNumeroLivro(num.livro) + u'/' + FormataNumeroLivro(num.folha), uma) << "page " << pg;
      out << uma;
    }
    num.ProximoRelatorio();
    out << QStringLiteral("|");
  }
  return out;
}

TEST(NumeracaoLivro, TabelaDeCasos) {
  struct Caso {
    const char* Nome;
    double N, P, Livro, Folha;
    std::vector<int> Relatorios;
    QStringList Esperado;
  };
  const Caso casos[] = {
      {"300 pages a book, first page 2, from book 5 page 299", 300, 2, 5, 299, {4},
       {"005/299", "005/300", "006/002", "006/003", "|"}},
      {"ICMS (4 pages) and IPI from page 10: IPI starts at 14", 300, 2, 1, 10, {4, 2},
       {"001/010", "001/011", "001/012", "001/013", "|", "001/014", "001/015", "|"}},
      {"0 pages a book never changes the book", 0, 2, 7, 299, {3}, {"007/299", "007/300", "007/301", "|"}},
      {"the rollover carries over to the next report", 300, 2, 5, 299, {2, 2},
       {"005/299", "005/300", "|", "006/002", "006/003", "|"}},
      {"large numbers keep the thousands point", 0, 0, 1, 1234, {1}, {"001/1.234", "|"}},
  };
  for (const Caso& c : casos) EXPECT_EQ(Paginas(c.N, c.P, c.Livro, c.Folha, c.Relatorios), c.Esperado) << c.Nome;
}

// ---- Window ---------------------------------------------------------------------------------------

QString PdfTexto(const QString& arquivo) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
  EXPECT_TRUE(p.waitForFinished(60000));
  return QString::fromUtf8(p.readAllStandardOutput());
}

int PdfPaginas(const QString& arquivo) {
  QProcess p;
  p.start(QStringLiteral("pdfinfo"), {arquivo});
  EXPECT_TRUE(p.waitForFinished(60000));
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(p.readAllStandardOutput()));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The positions of `textos` in `texto`, each after the previous one; -1 from the first missing.
bool EmOrdem(const QString& texto, const QStringList& textos, QString* faltou) {
  qsizetype pos = 0;
  for (const QString& t : textos) {
    const qsizetype i = texto.indexOf(t, pos);
    if (i < 0) {
      *faltou = t;
      return false;
    }
    pos = i + t.size();
  }
  return true;
}

class LivroImpressoTeste : public ApuracaoTeste {
protected:
  void SetUp() override {
    ApuracaoTeste::SetUp();
    ASSERT_TRUE(dir.isValid());
    fixture::empresa(Empresa{.CidadeCep = 0});
    CriaHistoricosPadrao();  // 3 credit, 4 debit reversal, 8 debit
    fixture::historicoIcms(20, QStringLiteral("Estorno de crédito"), QStringLiteral("C"), 1);
    fixture::historicoIcms(21, QStringLiteral("Dedução"), QStringLiteral("E"));
    korva::test::psql("UPDATE korva_fis.historico_icms SET codigo_subitem = 2.10, descricao_fundamentacao_legal = "
                      "'Art. 1 do Regulamento' WHERE id_historico_icms = 8;"
                      "DELETE FROM korva_fis.historico_ipi;"
                      "INSERT INTO korva_fis.historico_ipi (id_historico_ipi, descricao, tipo) "
                      "VALUES (1, 'Outro débito IPI', 'D'), (2, 'Dedução IPI', 'E');"
                      "UPDATE korva.config_korva SET numero_pagina_livro_entrada = 300, "
                      "pagina_inicial_livro_entrada = 2;");
  }

  static Periodo Mes(int id, int m, int dia = 1, int fim = 0) {
    Periodo p{.Id = id, .Inicio = {2024, m, dia}, .DevolucaoDebito = 0, .DevolucaoCredito = 0};
    if (fim) p.Fim = QDate(2024, m, fim);
    return p;
  }

  // May 2024 of the ledger's book test: ICMS 180 of debit, entries of every category, IPI to pay -50.
  static void PeriodoComLancamentos() {
    fixture::periodo(Mes(94, 4));
    fixture::periodo(Mes(95, 5));
    korva::test::psql("UPDATE korva_fis.apuracao_icms SET saldo_credor_transportar = 40 WHERE id_apuracao_icms = 94;"
                      "INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms, id_historico_icms, valor) VALUES "
                      "(95, 8, 20), (95, 20, 10), (95, 3, 50), (95, 4, 5), (95, 21, 30);"
                      "INSERT INTO korva_fis.apuracao_ipi_item (id_apuracao_ipi, id_historico_ipi, valor) VALUES "
                      "(95, 1, 100), (95, 2, 150)");
    fixture::nota({.Id = 1,
                   .Empresa = 1,
                   .Documento = QStringLiteral("1"),
                   .Emissao = QDate{2024, 5, 10},
                   .Uf = QStringLiteral("SP"),
                   .Itens = {ItemNota{}}});  // 1.000,00 at 18%: 180,00 of debit, CFOP 5102
  }

  // The window of one apuração, created as the ledger creates it.
  TF_Apuracao_icms_ipi* Janela(int id, const QDate& inicio, const QDate& fim) {
    TF_Apuracao_icms_ipi* f = Create<TF_Apuracao_icms_ipi>(Application);
    f->SetDataInicial(inicio);
    f->SetDataFinal(fim);
    f->SetCodigoEmpresa(1);
    f->SetCodigoApuracao(id);
    return f;
  }

  static void Preenche(TF_Apuracao_icms_ipi* f, double livro, double folha, bool icms, bool ipi, bool st = false,
                       bool difal = false) {
    f->NumLivro->SetValue(livro);
    f->NumFolha->SetValue(folha);
    f->dtedtImpressao->SetDate(QDate(2024, 6, 5));
    f->chkICMS->SetChecked(icms);
    f->chkIPI->SetChecked(ipi);
    f->chkST->SetChecked(st);
    f->chkDifal->SetChecked(difal);
  }

  QTemporaryDir dir;
};

TEST_F(LivroImpressoTeste, RecusasComSeusTextos) {
  PeriodoComLancamentos();
  fixture::periodo(Mes(96, 7));  // no notes, no ICMS-ST nor DIFAL rows
  struct Caso {
    const char* Nome;
    std::function<void(TF_Apuracao_icms_ipi*)> Prepara;
    QString Texto;
    QString Titulo;  // empty: the message type's own
    const char* Foco;
  };
  const Caso casos[] = {
      {"Livro empty", [](TF_Apuracao_icms_ipi* f) { f->NumLivro->SetNull(); },
       QStringLiteral("Número do Livro deve ser informado."), {}, "NumLivro"},
      {"Livro 0", [](TF_Apuracao_icms_ipi* f) { f->NumLivro->SetValue(0); },
       QStringLiteral("Número do Livro deve ser maior que 0 (zero)."), {}, "NumLivro"},
      {"Folha Inicial empty", [](TF_Apuracao_icms_ipi* f) { f->NumFolha->SetNull(); },
       QStringLiteral("Número da Folha deve ser informada."), {}, "NumFolha"},
      {"Folha Inicial 1", [](TF_Apuracao_icms_ipi* f) { f->NumFolha->SetValue(1); },
       QStringLiteral("Número da Folha deve ser maior que 1 (um)."), {}, "NumFolha"},
      {"no print date", [](TF_Apuracao_icms_ipi* f) { f->dtedtImpressao->SetDate(QDate()); },
       QStringLiteral("Data da Impressão deve ser informada."), {}, "dtedtImpressao"},
      {"no book ticked", [](TF_Apuracao_icms_ipi* f) { f->chkICMS->SetChecked(false); },
       QStringLiteral("Informe um relatório para imprimir."), QStringLiteral(".:: Advertência ::."), "chkICMS"},
      {"ICMS-ST and DIFAL of a period without their rows",
       [](TF_Apuracao_icms_ipi* f) {
         f->chkICMS->SetChecked(false);
         f->chkST->SetChecked(true);
         f->chkDifal->SetChecked(true);
       },
       QStringLiteral("Nenhum registro para o período."), QStringLiteral(".:: Informação ::."), "NumLivro"},
  };
  TImpressoraPdf impressora(dir.filePath(QStringLiteral("recusa.pdf")));
  for (const Caso& c : casos) {
    TF_Apuracao_icms_ipi* f = Janela(96, {2024, 7, 1}, {2024, 7, 31});
    f->Show();
    Preenche(f, 1, 2, true, false);
    c.Prepara(f);
    s->ClearMessages();
    EXPECT_THROW(f->Imprimir_Relatorio(f->B_Imprime), EAbort) << c.Nome;
    ASSERT_EQ(s->Messages().size(), 1) << c.Nome;
    EXPECT_EQ(s->LastMessage().Text, c.Texto) << c.Nome;
    if (!c.Titulo.isEmpty()) {
      EXPECT_EQ(s->LastMessage().Title, c.Titulo) << c.Nome;
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(f->Impressos().empty()) << c.Nome;
    f->Free();
  }
  EXPECT_TRUE(impressora.Arquivos().isEmpty()) << "nothing printed";

  // A print date that is no date is refused when the box is left.
  {
    TF_Apuracao_icms_ipi* f = Janela(96, {2024, 7, 1}, {2024, 7, 31});
    f->dtedtImpressao->SetText(QStringLiteral("31/02/2024"));
    s->ClearMessages();
    EXPECT_THROW(f->dtedtImpressaoExit(f->dtedtImpressao), EAbort);
    EXPECT_EQ(s->MessageTexts(), QStringList{QStringLiteral("Data inválida.")});
    f->dtedtImpressao->SetText(QStringLiteral("05/06/2024"));
    s->ClearMessages();
    f->dtedtImpressaoExit(f->dtedtImpressao);
    EXPECT_TRUE(s->Messages().isEmpty());
    f->Free();
  }

  // "Folha Inicial" 2 is the smallest accepted.
  TF_Apuracao_icms_ipi* f = Janela(95, {2024, 5, 1}, {2024, 5, 31});
  Preenche(f, 1, 2, true, false);
  s->ClearMessages();
  f->Imprimir_Relatorio(f->B_Imprime);
  EXPECT_TRUE(s->Messages().isEmpty()) << s->MessageTexts().join(u'|').toStdString();
  EXPECT_EQ(impressora.Arquivos().size(), 1);
  f->Free();
}

// The ICMS and IPI books of May, printed to PDF: sections in order with their captions, the figures of
// the ledger's book, the observations of the adjustment entries, the IPI to pay negative, the numbering.
TEST_F(LivroImpressoTeste, LivrosEmPdfComAsFigurasDoLivroDaApuracao) {
  PeriodoComLancamentos();
  const QString pdf = dir.filePath(QStringLiteral("livro.pdf"));
  TImpressoraPdf impressora(pdf);
  TF_Apuracao_icms_ipi* f = Janela(95, {2024, 5, 1}, {2024, 5, 31});
  Preenche(f, 5, 299, true, true);
  f->Imprimir_Relatorio(f->B_Imprime);
  ASSERT_EQ(impressora.Arquivos().size(), 2);
  ASSERT_EQ(f->Impressos().size(), 2u);

  // The same figures as the ledger's book of the period.
  const char* colunas[] = {"VALOR_IMPOSTO_ICMS_DEBITO", "OUTROS_DEBITOS_ICMS",       "ESTORNOS_CREDITO_ICMS",
                           "TOTAL_DEBITO_IMPOSTO_ICMS", "OUTROS_CREDITO_ICMS",       "ESTORNOS_DEBITO_ICMS",
                           "SUBTOTAL_ICMS",             "SALDO_CREDOR_ICMS",         "TOTAL_CREDITO_IMPOSTO_ICMS",
                           "SALDO_DEVEDOR_ICMS",        "DEDUCAO_ICMS",              "IMPOSTO_RECOLHER_ICMS",
                           "SALDOCR_TRANS_SEGUINTE_ICMS", "TOTAL_DEBITO_IMPOSTO_IPI", "TOTAL_CREDITO_IMPOSTO_IPI",
                           "SALDO_DEVEDOR_IPI",         "DEDUCAO_IPI",               "IMPOSTO_RECOLHER_IPI",
                           "SALDOCR_TRANS_SEGUINTE_IPI"};
  for (const char* c : colunas) {
    const QString livro = Executa(QStringLiteral("SELECT %1 FROM pkg_apuracao_icms.resumo_apuracao_icms("
                                                 "'2024-05-01', '2024-05-31', 1, 95)")
                                      .arg(QLatin1String(c)));
    EXPECT_DOUBLE_EQ(f->Q_Relatorio->FieldByName(QLatin1String(c))->AsFloat(), livro.toDouble()) << c;
  }

  const QString icms = PdfTexto(impressora.Arquivos()[0]);
  QString faltou;
  EXPECT_TRUE(EmOrdem(icms,
                      {"Registro de Apuração do ICMS", "Empresa:", "Korva Demonstração Comércio Ltda", "Livro:",
                       "005", "CNPJ:", "Inscrição Estadual:", "Folha:", "299", "Período:", "01/05/2024 a 31/05/2024",
                       "ENTRADAS", "CODIFICAÇÃO", "SUBTOTAIS", "1.00 DO ESTADO", "2.00 DE OUTROS ESTADOS",
                       "3.00 DO EXTERIOR", "TOTAIS", "QUORVANE Software", "Usuário:", "Emissão:",
                       // the outputs on a new page, numbered on
                       "Registro de Apuração do ICMS", "Folha:", "300", "SAÍDAS", "5102",
                       "1.000,00", "180,00", "5.00 DO ESTADO", "180,00", "6.00 DE OUTROS ESTADOS", "TOTAIS",
                       "Pagina 2", "DÉBITO DO IMPOSTO", "VALORES", "Por Saídas com Débito do Imposto", "180,00",
                       "Outros Débitos", "20,00", "2.10 DEVOLUÇÕES DE SAÍDAS COM CRÉDITO OUTORGADO", "20,00",
                       "Estorno de Créditos", "10,00", "Estorno de crédito", "CRÉDITO DO IMPOSTO", "TOTAL", "210,00",
                       "Por entradas com Crédito do Imposto", "0,00", "Outros Créditos", "50,00", "Estorno de Débitos",
                       "5,00", "APURAÇÃO DE SALDOS", "Subtotal", "55,00", "Saldo Credor do Período Anterior", "40,00",
                       "TOTAL", "95,00", "Saldo Devedor", "115,00", "Deduções", "30,00", "Imposto a Recolher", "85,00",
                       "Saldo Credor a Transportar para o Período Seguinte", "0,00", "INFORMAÇÕES COMPLEMENTARES",
                       "Guia de Recolhimento (GA)", "Guia de Informação (DMA)", "Número", "95", "Data", "05/06/2024",
                       "Valor", "85,00", "Orgão Arrecadador", "OBSERVAÇÕES", "Outros Débitos",
                       "2.10 DEVOLUÇÕES DE SAÍDAS COM CRÉDITO OUTORGADO", "20,00", "Art. 1 do Regulamento", "Total",
                       "20,00", "Outros Créditos", "50,00", "Estorno de Créditos", "10,00", "Estorno de Débitos",
                       "5,00"},
                      &faltou))
      << faltou.toStdString() << "\n" << icms.toStdString();

  // The captions as the report holds them (the PDF reader joins blanks).
  QStringList legendas;
  for (const ReportPage& pg : f->Impressos()[0].Pages)
    for (const QString& t : pg.Texts()) legendas << QString(t).replace(u'\n', u' ');
  for (const char* l : {"2.00  DE OUTROS ESTADOS", "3.00  DO EXTERIOR", "6.00  DE OUTROS ESTADOS", "7.00  DO EXTERIOR",
                        "IMPOSTO CREDITADO", "IMPOSTO DEBITADO", "VALOR CONTÁBIL", "BASE DE CÁLCULO"})
    EXPECT_TRUE(legendas.contains(QString::fromUtf8(l))) << l;

  // Every page numbered, the IPI book going on from the page after the ICMS book's last one: book 5
  // ends at page 300, book 6 starts at page 2.
  QStringList numeros;
  for (const ReportDocument& doc : f->Impressos())
    for (const ReportPage& pg : doc.Pages)
      numeros << pg.FindItem(QStringLiteral("txtLivro"))->Text + u'/' + pg.FindItem(QStringLiteral("txtFolha"))->Text;
  const QStringList sequencia = {"005/299", "005/300", "006/002", "006/003", "006/004", "006/005", "006/006"};
  ASSERT_GE(numeros.size(), 3);
  EXPECT_EQ(numeros, sequencia.mid(0, numeros.size()));
  EXPECT_EQ(PdfPaginas(impressora.Arquivos()[0]), f->Impressos()[0].PageCount());
  const QString primeiraIpi = numeros[f->Impressos()[0].PageCount()];
  const QString ipi = PdfTexto(impressora.Arquivos()[1]);
  EXPECT_TRUE(EmOrdem(ipi,
                      {"Registro de Apuração do IPI", "Livro:", primeiraIpi.left(3), "Folha:", primeiraIpi.mid(4),
                       "ENTRADAS", "Página 2",
                       "DÉBITO DO IMPOSTO", "Outros Débitos", "100,00", "OUTRO DÉBITO IPI", "APURAÇÃO DE SALDOS",
                       "Saldo Devedor", "100,00", "Deduções", "150,00", "Imposto a Recolher", "-50,00",
                       "INFORMAÇÕES COMPLEMENTARES", "Valor", "-50,00", "OBSERVAÇÕES", "Outros Débitos"},
                      &faltou))
      << faltou.toStdString() << "\n" << ipi.toStdString();
  EXPECT_FALSE(ipi.contains(QStringLiteral("Substituição"))) << "the IPI summaries have no ICMS-ST column";
  f->Free();
}

TEST_F(LivroImpressoTeste, SemLancamentosNaoHaObservacoes) {
  fixture::periodo(Mes(95, 5));
  fixture::nota({.Id = 1, .Empresa = 1, .Documento = QStringLiteral("1"), .Emissao = QDate{2024, 5, 10},
                 .Uf = QStringLiteral("SP"), .Itens = {ItemNota{}}});
  TImpressoraPdf impressora(dir.filePath(QStringLiteral("sem.pdf")));
  TF_Apuracao_icms_ipi* f = Janela(95, {2024, 5, 1}, {2024, 5, 31});
  Preenche(f, 1, 2, true, true);
  f->Imprimir_Relatorio(f->B_Imprime);
  ASSERT_EQ(impressora.Arquivos().size(), 2);
  for (const QString& arquivo : impressora.Arquivos()) {
    const QString texto = PdfTexto(arquivo);
    EXPECT_TRUE(texto.contains(QStringLiteral("APURAÇÃO DE SALDOS"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("OBSERVAÇÕES"))) << texto.toStdString();
  }
  f->Free();
}

// ICMS-ST and DIFAL: one numbered section per state, the state's figures and lines.
TEST_F(LivroImpressoTeste, LivrosStEDifalPorEstado) {
  fixture::periodo(Mes(95, 5));
  const int mg = fixture::livroSt(95, QStringLiteral("MG"), 500);
  fixture::livroSt(95, QStringLiteral("RJ"), 70);
  korva::test::psql(QStringLiteral("INSERT INTO korva_fis.apuracao_icms_st_item (id_apuracao_icms_st, "
                                   "id_historico_icms, valor) VALUES (%1, 3, 50);"
                                   "INSERT INTO korva_fis.apuracao_difal (id_apuracao_icms, uf, origem, "
                                   "valor_saida_difal, imposto_recolher, saldo_devedor) VALUES (95, 'BA', 'D', 30, 30, 30),"
                                   " (95, 'BA', 'F', 0, 4, 4);")
                        .arg(mg));
  TImpressoraPdf impressora(dir.filePath(QStringLiteral("st.pdf")));
  TF_Apuracao_icms_ipi* f = Janela(95, {2024, 5, 1}, {2024, 5, 31});
  Preenche(f, 2, 10, false, false, true, true);
  f->Imprimir_Relatorio(f->B_Imprime);
  ASSERT_EQ(impressora.Arquivos().size(), 2);
  const QString st = PdfTexto(impressora.Arquivos()[0]);
  QString faltou;
  EXPECT_TRUE(EmOrdem(st,
                      {"Registro de Apuração do ICMS ST (MG)", "Livro:", "002", "Folha:", "010",
                       "Por Saídas com Débito do Imposto", "500,00", "Outros Créditos", "50,00", "Outros créditos",
                       "Devolução de Notas de Saída", "Imposto a Recolher", "450,00", "Registro de Apuração do ICMS ST (RJ)",
                       "Folha:", "011", "Imposto a Recolher", "70,00"},
                      &faltou))
      << faltou.toStdString() << "\n" << st.toStdString();
  const QString difal = PdfTexto(impressora.Arquivos()[1]);
  EXPECT_TRUE(EmOrdem(difal,
                      {"Registro de Apuração do DIFAL (BA)", "Folha:", "012", "Por Saídas com Débito do Imposto", "30,00",
                       "Imposto a Recolher", "30,00"},
                      &faltou))
      << faltou.toStdString() << "\n" << difal.toStdString();
  EXPECT_EQ(difal.count(QStringLiteral("Registro de Apuração do DIFAL")), 1) << "the FCP row is not a DIFAL state";
  f->Free();
}

// A partial apuração starting on the 16th brings forward the credit of the one that started earlier in
// the month and that of the previous month's principal apuração, both counted although equal.
TEST_F(LivroImpressoTeste, ParcialDoDia16SomaOsDoisCreditosIguais) {
  fixture::periodo(Mes(94, 4));
  fixture::periodo(Mes(95, 5));
  fixture::parcial(95, Mes(96, 5, 1, 15));
  fixture::parcial(95, Mes(97, 5, 16, 31));
  korva::test::psql("UPDATE korva_fis.apuracao_icms SET saldo_credor_transportar = 30 "
                    "WHERE id_apuracao_icms IN (94, 96);"
                    "UPDATE korva_fis.apuracao_icms SET saldo_credor_transportar = 999 WHERE id_apuracao_icms = 95;");
  TImpressoraPdf impressora(dir.filePath(QStringLiteral("parcial.pdf")));
  TF_Apuracao_icms_ipi* f = Janela(97, {2024, 5, 16}, {2024, 5, 31});
  Preenche(f, 1, 2, true, false);
  f->Imprimir_Relatorio(f->B_Imprime);
  EXPECT_DOUBLE_EQ(f->Q_Relatorio->FieldByName(QStringLiteral("SALDO_CREDOR_ICMS"))->AsFloat(), 60);
  ASSERT_EQ(impressora.Arquivos().size(), 1);
  const QString texto = PdfTexto(impressora.Arquivos()[0]);
  QString faltou;
  EXPECT_TRUE(EmOrdem(texto, {"16/05/2024 a 31/05/2024", "Saldo Credor do Período Anterior", "60,00",
                              "Saldo Credor a Transportar para o Período Seguinte", "60,00"},
                      &faltou))
      << faltou.toStdString() << "\n" << texto.toStdString();
  f->Free();

  // The first partial of the month: the previous month's principal once, though it is also the latest
  // apuração of that month.
  TF_Apuracao_icms_ipi* g = Janela(96, {2024, 5, 1}, {2024, 5, 15});
  Preenche(g, 1, 2, true, false);
  g->Imprimir_Relatorio(g->B_Imprime);
  EXPECT_DOUBLE_EQ(g->Q_Relatorio->FieldByName(QStringLiteral("SALDO_CREDOR_ICMS"))->AsFloat(), 30);
  g->Free();
}

// "&Imprimir" of the ledger opens the window on the period; its preview shows the first page.
TEST_F(LivroImpressoTeste, AbertoPeloLivroDaApuracaoEPrimeiraPaginaNaVisualizacao) {
  PeriodoComLancamentos();
  AbreLista();
  Vai(95);
  bool aberta = false;
  bool previa = false;
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* d) {
    s->ExpectModal([&](TForm* w) {
      auto* f = qobject_cast<TF_Apuracao_icms_ipi*>(w);
      ASSERT_NE(f, nullptr);
      aberta = true;
      EXPECT_EQ(f->DataInicial(), QDate(2024, 5, 1));
      EXPECT_EQ(f->DataFinal(), QDate(2024, 5, 31));
      EXPECT_EQ(f->CodigoEmpresa(), 1);
      EXPECT_EQ(f->CodigoApuracao(), 95);
      EXPECT_TRUE(f->NumLivro->IsNull());
      EXPECT_TRUE(f->NumFolha->IsNull());
      Preenche(f, 1, 2, true, false);
      s->ExpectModal([&](TForm* p) {
        auto* preview = qobject_cast<TF_Preview*>(p);
        ASSERT_NE(preview, nullptr);
        previa = true;
        const ReportDocument& doc = preview->ppViewer1->Document();
        ASSERT_GE(doc.PageCount(), 1);
        EXPECT_TRUE(doc.Pages[0].Texts().contains(QStringLiteral("Registro de Apuração do ICMS")));
        EXPECT_EQ(doc.Pages[0].FindItem(QStringLiteral("txtLivro"))->Text, QStringLiteral("001"));
        EXPECT_EQ(doc.Pages[0].FindItem(QStringLiteral("txtFolha"))->Text, QStringLiteral("002"));
        QCoreApplication::processEvents();
        const QPixmap shot = preview->grab();
        ASSERT_FALSE(shot.isNull());
        EXPECT_TRUE(shot.save(QDir(korva::test::outputDir()).filePath(QStringLiteral("livro_icms_visualizacao.png"))));
        ClickControl(preview, QStringLiteral("B_Sair"));
      });
      ClickControl(f, QStringLiteral("B_Visualiza"));
      ClickControl(f, QStringLiteral("B_Sair"));
    });
    d->btnImprimirApuracaoClick(d->btnImprimirApuracao);
  });
  EXPECT_TRUE(aberta);
  EXPECT_TRUE(previa);
}

}  // namespace
