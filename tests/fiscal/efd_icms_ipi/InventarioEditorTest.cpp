// The inventory editor of the layout 018 writer window, driven headless through its controls: the
// block-H options and the block-K lock, the generation of the saved rows by inclusion option with its
// question and audit row, hand editing in the grid stored at once, and the file written afterwards
// whose H010 lines are the grid's rows. Screenshots of the expanded window go to the test output.
#include "fiscal/efd_icms_ipi/layouts_017_018/U_ExportacaoEFD316.h"

#include "EfdArquivo.h"
#include "fiscal/efd_icms_ipi/engine/EfdRun.h"
#include "fiscal/efd_icms_ipi/engine/GeracaoEfd.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/Layout018.h"
#include "frame/Biblioteca.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/Fixtures.h"
#include "support/FixturesBlocoGH.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace korva::efd;
using namespace efdteste;

namespace {

const QString kQuestaoVazio = QStringLiteral(
    "A Opção de Inclusão escolhida irá APAGAR os dados do Último Processamento feito para esta Empresa e Período. "
    "Deseja Continuar?");

class InventarioEditorTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    if (!Session_FindDatabase(QStringLiteral("Data_Base"))) {
      db_ = new TDatabase;
      db_->DatabaseName = QStringLiteral("Data_Base");
      db_->LoginPrompt = false;
      db_->Params = QStringList{QStringLiteral("SERVER NAME=") + korva::test::serverName(),
                                QStringLiteral("USER NAME=") + korva::test::superUser()};
      db_->Open();
    }
  }
  static void TearDownTestSuite() {
    delete db_;
    db_ = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  void TearDown() override {
    if (janela_) janela_->Free();
    janela_ = nullptr;
  }

  // Company e with its December; the window of its period, shown, with block H ticked.
  TF_ExportacaoEFD316* abre(int e, bool marcaBlocoH = true) {
    fixture::empresaCiap(e);
    janela_ = Create<TF_ExportacaoEFD316>(nullptr, e, e * 10, 0, QDate(2024, 12, 1), QDate(2024, 12, 31), caminho(),
                                          Variant());
    janela_->Show();
    if (marcaBlocoH) janela_->Inventario->CheckBox2->SetChecked(true);
    return janela_;
  }
  QString caminho() const { return dir_.filePath(QStringLiteral("EFD.txt")); }

  // The saved rows of company e: "item|qtd|vl_item|data base|ind_prop", by item and data base.
  static QStringList salvos(int e) { return fixture::inventarioSalvoDe(e); }
  // The grid's rows as "COD_ITEM|DESCRICAO|Tipo|UNID|QTD|VL_UNIT|VL_ITEM" from the data set.
  QStringList grade() const {
    QStringList out;
    TQuery* q = janela_->Inventario->Q_InventarioEFD;
    if (!q->Active()) return out;
    for (q->First(); !q->Eof(); q->Next()) {
      auto f = [q](const char* n) { return q->FieldByName(QLatin1String(n))->AsString(); };
      out << QStringList{f("cod_item"), f("descricao"), f("tipo"), f("unid"), f("qtd"), f("vl_unit"), f("vl_item")}.join(u'|');
    }
    return out;
  }
  void foto(const QString& nome) {
    const QString pasta = korva::test::outputDir();
    QDir().mkpath(pasta);
    ASSERT_TRUE(janela_->grab().save(QDir(pasta).filePath(nome)));
  }

  static TDatabase* db_;
  QTemporaryDir dir_;
  TF_ExportacaoEFD316* janela_ = nullptr;
};

TDatabase* InventarioEditorTest::db_ = nullptr;

} // namespace

// Ticking block H fills an empty data base with the period's end; the block-K start locks hand
// editing from its own day on, and one day after the data base still allows it.
TEST_F(InventarioEditorTest, BlockKStartLocksHandEditing) {
  struct Caso {
    QDate Vigencia;
    bool Trava;
  };
  int e = 301;
  for (const Caso& c : {Caso{QDate(), false}, Caso{QDate(2024, 12, 31), true}, Caso{QDate(2025, 1, 1), false},
                        Caso{QDate(2024, 1, 1), true}}) {
    SCOPED_TRACE(c.Vigencia.toString(Qt::ISODate).toStdString());
    ScriptedServices s;
    TF_ExportacaoEFD316* w = abre(e, false);
    if (c.Vigencia.isValid())
      fixture::Executa(QStringLiteral("UPDATE korva_fis.empresa SET data_vigencia_bloco_k = '%1' WHERE codigo_empresa = %2")
                           .arg(c.Vigencia.toString(Qt::ISODate))
                           .arg(e));
    EXPECT_FALSE(w->Inventario->cxdDataBase->Date().isValid());
    w->Inventario->CheckBox2->SetChecked(true);
    EXPECT_EQ(w->Inventario->cxdDataBase->Date(), QDate(2024, 12, 31));
    EXPECT_EQ(w->Inventario->chkRegistroH010->Checked(), !c.Trava);
    EXPECT_EQ(w->Inventario->chkRegistroH010->Enabled(), !c.Trava);
    EXPECT_EQ(w->Inventario->b_AdicionaProduto->Visible(), !c.Trava);
    EXPECT_EQ(w->Inventario->cxGrid1->Editing(), !c.Trava);
    EXPECT_TRUE(w->Inventario->SpeedButton1->Enabled());
    EXPECT_TRUE(w->Inventario->GroupBox1->Visible());
    EXPECT_EQ(w->Height(), 657);
    EXPECT_EQ(w->geometry().top(), 50);
    // Unticking shrinks the window and empties the date.
    w->Inventario->CheckBox2->SetChecked(false);
    EXPECT_FALSE(w->Inventario->GroupBox1->Visible());
    EXPECT_EQ(w->Height(), 335);
    EXPECT_FALSE(w->Inventario->cxdDataBase->Date().isValid());
    janela_->Free();
    janela_ = nullptr;
    ++e;
  }
}

// The generation by inclusion option: what it asks, which saved rows it leaves, and the rows the grid
// then shows. Company e's stock is fixture::estoqueInventario's (two own warehouses with the same
// stock count twice; the material with -3 units is not generated).
TEST_F(InventarioEditorTest, GenerationByInclusionOption) {
  fixture::Executa(QStringLiteral("UPDATE korva.config_korva SET ativa_log_auditoria = 0"));
  auto doEstoque = [](int e) {
    return QStringList{QStringLiteral("M%1|4|5|31/12|0").arg(e * 100 + 1), QStringLiteral("P%1|20|50|31/12|0").arg(e),
                       QStringLiteral("P%1|5|12.5|31/12|1").arg(e)};
  };
  struct Caso {
    const char* Nome;
    int Opcao;
    bool DaBase;  // besides a saved row of 15/12, one of the data base exists
    std::function<QStringList(int e)> Salvos;  // after the generation
    const char* Texto;  // of the option, in the audit row
  };
  const std::vector<Caso> casos = {
      {"system values replace every data base", 0, true, doEstoque, "Valores do Sistema"},
      {"last processing with rows of the data base changes nothing", 1, true,
       [](int e) {
         return QStringList{QStringLiteral("C-%1|1|10|15/12|0").arg(e), QStringLiteral("X-%1|7|14|31/12|0").arg(e)};
       },
       "Último Processamento"},
      {"last processing with rows of another data base computes from stock", 1, false, doEstoque, "Último Processamento"},
      {"empty deletes every row of the period", 2, true, [](int) { return QStringList(); }, "Vazio"},
  };
  int e = 311;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nome);
    fixture::Executa(QStringLiteral("DELETE FROM korva.log_korva"));
    ScriptedServices s;
    TF_ExportacaoEFD316* w = abre(e);
    fixture::estoqueInventario(e);
    fixture::itemInventario({.Empresa = e, .Base = QDate(2024, 12, 15), .Item = QStringLiteral("C-%1").arg(e)});
    if (c.DaBase)
      fixture::itemInventario({.Empresa = e, .Item = QStringLiteral("X-%1").arg(e), .Quantidade = 7, .Unitario = 2});
    w->Inventario->cxRadioGroup2ValorUnitario->SetItemIndex(1);
    w->Inventario->cxRadioGroup3->SetItemIndex(c.Opcao);
    s.Answer(mrYes);
    w->Inventario->SpeedButton1->Click();
    ASSERT_EQ(s.Messages().size(), 1);
    EXPECT_EQ(s.Messages()[0].Type, mtConfirmation);
    if (c.Opcao == 2) EXPECT_TRUE(s.Messages()[0].Text.startsWith(kQuestaoVazio));
    // The question names the data bases whose rows go.
    EXPECT_EQ(s.Messages()[0].Text.contains(QStringLiteral("15/12/2024")), !(c.Opcao == 1 && c.DaBase));
    const QStringList esperado = c.Salvos(e);
    EXPECT_EQ(salvos(e), esperado);
    EXPECT_FALSE(w->Inventario->cxdDataBase->Enabled());
    EXPECT_TRUE(w->Inventario->b_AdicionaProduto->Enabled());
    EXPECT_EQ(grade().size(), esperado.filter(QStringLiteral("|31/12|")).size());
    // The audit row names the period, the data base and the option.
    EXPECT_EQ(fixture::Executa(QStringLiteral("SELECT count(*) FROM korva.log_korva WHERE form = 'F_ExportacaoEFD' "
                                              "AND action = 'Insert' AND observacao LIKE '%% Período: 01/12/2024 a "
                                              "31/12/2024 Data Base: 31/12/2024 Opção de Inclusão: %1'")
                                  .arg(QString::fromUtf8(c.Texto)))
                  .trimmed()
                  .toInt(),
              1);
    janela_->Free();
    janela_ = nullptr;
    ++e;
  }
}

// A refused question writes nothing: the rows stay, the date stays locked and the file can be made.
TEST_F(InventarioEditorTest, RefusedGenerationWritesNothing) {
  ScriptedServices s;
  TF_ExportacaoEFD316* w = abre(321);
  fixture::itemInventario({.Empresa = 321, .Item = QStringLiteral("X-321")});
  w->Inventario->cxRadioGroup3->SetItemIndex(2);
  s.Answer(mrNo);
  w->Inventario->SpeedButton1->Click();
  EXPECT_EQ(salvos(321), QStringList{QStringLiteral("X-321|1|10|31/12|0")});
  EXPECT_FALSE(w->Inventario->cxdDataBase->Enabled());
  EXPECT_TRUE(w->B_Imprime->Enabled());
}

// Before a generation Ctrl+Del deletes nothing and Ins adds nothing; after "Vazio" a row added by hand
// is stored at once with empty ownership and shows "Próprio"; a quantity typed recomputes the total
// unrounded; a deletion is stored at once.
TEST_F(InventarioEditorTest, HandEditingIsStoredAtOnce) {
  ScriptedServices s;
  fixture::produto({.Codigo = QStringLiteral("HX-331"), .Descricao = QStringLiteral("Item de mão")});
  fixture::itemInventario({.Empresa = 331, .Item = QStringLiteral("X-331")});
  TF_ExportacaoEFD316* w = abre(331);
  ASSERT_TRUE(w->Inventario->chkRegistroH010->Checked());
  ASSERT_EQ(grade().size(), 1);
  EXPECT_FALSE(w->Inventario->b_ExcluiProduto->Enabled());
  w->Inventario->Exclui3->Click();
  w->Inventario->Adiciona3->Click();
  EXPECT_TRUE(s.Messages().isEmpty());
  EXPECT_EQ(salvos(331).size(), 1);
  EXPECT_EQ(grade().size(), 1);

  w->Inventario->cxRadioGroup3->SetItemIndex(2);
  s.Answer(mrYes);
  w->Inventario->SpeedButton1->Click();
  EXPECT_TRUE(salvos(331).isEmpty());
  EXPECT_TRUE(grade().isEmpty());

  w->Inventario->Adiciona3->Click();
  TColumn* codigo = w->Inventario->cxGrid1->ColumnByField(QStringLiteral("COD_ITEM"));
  TColumn* qtd = w->Inventario->cxGrid1->ColumnByField(QStringLiteral("QTD"));
  TColumn* unit = w->Inventario->cxGrid1->ColumnByField(QStringLiteral("VL_UNIT"));
  Variant v = QStringLiteral("HX-331");
  codigo->OnValidate(codigo, v);
  v = 2.5;
  unit->OnValidate(unit, v);
  v = 3;
  qtd->OnValidate(qtd, v);
  EXPECT_DOUBLE_EQ(w->Inventario->Q_InventarioEFD->FieldByName(QStringLiteral("vl_item"))->AsFloat(), 7.5);
  w->Inventario->Q_InventarioEFD->Post();
  EXPECT_EQ(salvos(331), QStringList{QStringLiteral("HX-331|3|7.5|31/12|")});
  EXPECT_EQ(grade(), QStringList{QStringLiteral("HX-331|Item de mão|Próprio|UN|3|2,5|7,5")});

  // A code of no item clears description and unit.
  w->Inventario->Q_InventarioEFD->Edit();
  v = QStringLiteral("NADA");
  codigo->OnValidate(codigo, v);
  EXPECT_TRUE(w->Inventario->Q_InventarioEFD->FieldByName(QStringLiteral("descricao"))->IsNull());
  w->Inventario->Q_InventarioEFD->Cancel();

  s.Answer(mrYes);
  w->Inventario->Exclui3->Click();
  EXPECT_EQ(s.Messages().last().Text, QStringLiteral("Deseja excluir registro?"));
  EXPECT_TRUE(salvos(331).isEmpty());
}

// Generating, editing a quantity and adding a row by hand, then writing the file: its H010 lines are
// the grid's rows, and the file passes the structural check. The expanded window is photographed.
TEST_F(InventarioEditorTest, FileCarriesTheGridsRows) {
  ScriptedServices s;
  TF_ExportacaoEFD316* w = abre(341);
  fixture::estoqueInventario(341);
  fixture::produto({.Codigo = QStringLiteral("HX-341"), .Descricao = QStringLiteral("Item de mão")});
  w->Inventario->cxRadioGroup2ValorUnitario->SetItemIndex(1);
  // "Último Processamento" without saved rows computes them from stock; the file then reads them.
  w->Inventario->cxRadioGroup3->SetItemIndex(1);
  s.Answer(mrYes);
  w->Inventario->SpeedButton1->Click();
  ASSERT_EQ(grade().size(), 3);
  foto(QStringLiteral("inventario-gerado.png"));

  // The material's quantity doubled, and a row added by hand.
  TQuery* q = w->Inventario->Q_InventarioEFD;
  ASSERT_TRUE(q->Locate(QStringLiteral("cod_item"), QStringLiteral("M34101")));
  TColumn* qtd = w->Inventario->cxGrid1->ColumnByField(QStringLiteral("QTD"));
  Variant v = 8;
  qtd->OnValidate(qtd, v);
  q->Post();
  w->Inventario->b_AdicionaProduto->Click();
  TColumn* codigo = w->Inventario->cxGrid1->ColumnByField(QStringLiteral("COD_ITEM"));
  TColumn* unit = w->Inventario->cxGrid1->ColumnByField(QStringLiteral("VL_UNIT"));
  v = QStringLiteral("HX-341");
  codigo->OnValidate(codigo, v);
  v = 1;
  qtd->OnValidate(qtd, v);
  v = 9.99;
  unit->OnValidate(unit, v);
  foto(QStringLiteral("inventario-editado.png"));
  // The pending row is posted by the run itself. The inventory's account, 246 without one, is in no
  // chart of the company: the run reports it (the report is not looked at).
  s.Answer(mrNo);
  w->B_Imprime->Click();
  EXPECT_TRUE(s.MessageTexts().contains(msg::Inconsistencias)) << s.MessageTexts().join(u'\n').toStdString();
  EXPECT_TRUE(s.MessageTexts().contains(msg::Concluido)) << s.MessageTexts().join(u'\n').toStdString();
  EXPECT_FALSE(w->B_Imprime->Enabled());

  QStringList esperado;
  for (q->First(); !q->Eof(); q->Next()) {
    auto f = [q](const char* n) { return q->FieldByName(QLatin1String(n)); };
    auto num = [](double x, int casas) { return QString::number(x, 'f', casas).replace(u'.', u','); };
    const bool terceiro = f("tipo")->AsString() != QStringLiteral("Próprio");
    esperado << QStringLiteral("|H010|%1|%2|%3|%4|%5|%6|%7||246|%5|")
                    .arg(f("cod_item")->AsString(), f("unid")->AsString(), num(f("qtd")->AsFloat(), 3),
                         num(f("vl_unit")->AsFloat(), 6), num(f("vl_item")->AsFloat(), 2),
                         terceiro ? QStringLiteral("1") : QStringLiteral("0"),
                         terceiro ? QStringLiteral("34150") : QString());
  }
  std::sort(esperado.begin(), esperado.end());
  QFile f(caminho());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  confereArquivo(bytes, verificadorDeFragmento());
  QStringList h010;
  for (const QString& l : linhas(bytes))
    if (l.startsWith(QStringLiteral("|H010|"))) h010 << l;
  EXPECT_EQ(h010, esperado);
  EXPECT_EQ(esperado.size(), 4);
}

// The price table and the ledger account of the panel: a cancelled or unknown table and an account
// of no company of the window are refused with their messages; a valid one is taken with its
// description. Switching the basis away from and back to the price table shows "0" again.
TEST_F(InventarioEditorTest, PriceTableAndAccountLookups) {
  fixture::Executa(QStringLiteral(
      "INSERT INTO korva_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, cancelado) VALUES "
      "(71, 10, 'Tabela de reposição', 0), (72, 20, 'Tabela antiga', 1);"
      "INSERT INTO korva_fis.conta_contabil (codigo_empresa, classificacao, conta, descricao, codigo_conta_contabil) "
      "VALUES (351, '1.1.4.01', '11401', 'Estoque de Mercadorias', 3511), "
      "(9, '1.1.4.02', '11402', 'Estoque de outra empresa', 3512)"));
  ScriptedServices s;
  TF_ExportacaoEFD316* w = abre(351);
  w->Inventario->cxRadioGroup2ValorUnitario->SetItemIndex(2);
  EXPECT_TRUE(w->Inventario->Ed_TabelaPreco->Visible());
  struct Caso {
    const char* Texto;
    const char* Descricao;
    double Sequencia;
    bool Recusa;
  };
  for (const Caso& c : {Caso{"20", "", 0, true}, Caso{"33", "", 0, true}, Caso{"10", "Tabela de reposição", 71, false},
                        Caso{"0", "<Nenhuma>", 71, false}}) {
    SCOPED_TRACE(c.Texto);
    s.ClearMessages();
    w->Inventario->Ed_TabelaPreco->SetText(QLatin1String(c.Texto));
    if (c.Recusa) {
      EXPECT_THROW(w->Inventario->Ed_TabelaPrecoExit(w->Inventario->Ed_TabelaPreco), EAbort);
      EXPECT_EQ(s.MessageTexts(), QStringList{QStringLiteral("Tabela de Preço não cadastrada ou está cancelada!")});
      EXPECT_TRUE(w->Inventario->Ed_TabelaPreco->Text().isEmpty());
    } else {
      w->Inventario->Ed_TabelaPrecoExit(w->Inventario->Ed_TabelaPreco);
      EXPECT_TRUE(s.Messages().isEmpty());
      EXPECT_EQ(w->Inventario->L_DescricaoTabela->Caption(), QString::fromUtf8(c.Descricao));
    }
    EXPECT_EQ(w->Inventario->TabelaPreco(), c.Sequencia);
  }
  w->Inventario->cxRadioGroup2ValorUnitario->SetItemIndex(0);
  EXPECT_FALSE(w->Inventario->Ed_TabelaPreco->Visible());
  w->Inventario->cxRadioGroup2ValorUnitario->SetItemIndex(2);
  EXPECT_EQ(w->Inventario->Ed_TabelaPreco->Text(), QStringLiteral("0"));
  EXPECT_EQ(w->Inventario->TabelaPreco(), 71) << "the table chosen before is kept";

  s.ClearMessages();
  w->Inventario->DBEdtConta->SetText(QStringLiteral("11402"));
  EXPECT_THROW(w->Inventario->DBEdtContaExit(w->Inventario->DBEdtConta), EAbort);
  EXPECT_EQ(s.MessageTexts(), QStringList{QStringLiteral("Conta Contábil inexistente, inativa ou não pertence à "
                                                         "empresa selecionada! Por favor, verifique!")});
  EXPECT_TRUE(w->Inventario->DBEdtConta->Text().isEmpty());
  EXPECT_TRUE(VarIsNull(w->ContaContabil()));
  w->Inventario->DBEdtConta->SetText(QStringLiteral("11401"));
  w->Inventario->DBEdtContaExit(w->Inventario->DBEdtConta);
  EXPECT_EQ(w->Inventario->lblContaContabil->Caption(), QStringLiteral("Estoque de Mercadorias"));
  EXPECT_EQ(VarToInt(w->ContaContabil()), 3511);
}

// The run service from a request alone (no window) writes the window's file: block H from the stock
// at the data base with the weighted average cost. It shows nothing of how the run ended and hands
// back the inconsistency rows the window asked about; a refused period raises after the refusal's
// own message only, and leaves no file.
TEST_F(InventarioEditorTest, ServiceFromARequestWritesTheWindowsFile) {
  auto le = [](const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  ScriptedServices s;
  TF_ExportacaoEFD316* w = abre(361);
  fixture::estoqueInventario(361);
  w->Inventario->cxRadioGroup2ValorUnitario->SetItemIndex(1);
  s.Answer(mrNo);
  w->B_Imprime->Click();
  ASSERT_EQ(s.MessageTexts(), (QStringList{msg::Inconsistencias, msg::Concluido}));
  const QByteArray daJanela = le(caminho());
  ASSERT_TRUE(daJanela.contains("|H010|"));
  s.ClearMessages();

  EfdPedido p;
  p.Leiaute = &Layout018();
  p.Periodo.CodigoEmpresa = 361;
  p.Periodo.IdApuracao = 3610;
  p.Periodo.DataInicial = QDate(2024, 12, 1);
  p.Periodo.DataFinal = QDate(2024, 12, 31);
  p.Periodo.CaminhoArquivo = dir_.filePath(QStringLiteral("servico.txt"));
  p.BlocoH.Gerar = true;
  p.BlocoH.Custo = 1;
  const EfdResultado r = GeraEfd(p);
  EXPECT_TRUE(s.Messages().isEmpty()) << s.MessageTexts().join(u'\n').toStdString();
  EXPECT_TRUE(r.Arquivo.IsValid());
  EXPECT_GT(r.Inconsistencias.RowCount(), 0);
  ASSERT_FALSE(r.Bloco9.empty());
  EXPECT_EQ(le(p.Periodo.CaminhoArquivo), daJanela);

  p.Periodo.IdApuracao = 99999;
  p.Periodo.CaminhoArquivo = dir_.filePath(QStringLiteral("recusado.txt"));
  EXPECT_ANY_THROW(GeraEfd(p));
  EXPECT_EQ(s.MessageTexts(), QStringList{msg::SemConfiguracao});
  EXPECT_FALSE(QFile::exists(p.Periodo.CaminhoArquivo));
}

// The editor's options where older layouts differ, on an editor hosted by a bare window: no lock
// from the block-K start; the data base set to the period's end at every tick, and leaving the date
// without applying the options again; a generation that deletes only its own data base's rows and
// stores the items without their ownership.
TEST_F(InventarioEditorTest, EditorOptionsOfOtherLayouts) {
  using O = OpcoesEditorInventario;
  fixture::Executa(QStringLiteral("UPDATE korva.config_korva SET ativa_log_auditoria = 0"));
  struct Caso {
    const char* Nome;
    O Opcoes;
    std::function<void(TEditorInventarioEFD& ed, int e, ScriptedServices& s)> Confere;
  };
  O semTrava;
  semTrava.TravaEdicao = O::Trava::Nenhuma;
  O dataFixa;
  dataFixa.Data = O::DataAoMarcar::FimDoPeriodo;
  dataFixa.SaidaDaDataReaplica = false;
  O porDataBase;
  porDataBase.Apaga = O::Exclusao::DataBase;
  porDataBase.ColunasGravadas = O::Colunas::SoItem;
  const std::vector<Caso> casos = {
      {"no lock from the block-K start", semTrava,
       [](TEditorInventarioEFD& ed, int, ScriptedServices&) {
         EXPECT_TRUE(ed.chkRegistroH010->Checked());
         EXPECT_TRUE(ed.chkRegistroH010->Enabled());
         EXPECT_TRUE(ed.cxGrid1->Editing());
       }},
      {"the period's end at every tick, the date's exit inert", dataFixa,
       [](TEditorInventarioEFD& ed, int, ScriptedServices&) {
         ed.chkRegistroH010->SetChecked(true);
         ed.cxdDataBase->SetDate(QDate(2024, 12, 15));
         ed.cxdDataBaseExit(ed.cxdDataBase);
         EXPECT_EQ(ed.cxdDataBase->Date(), QDate(2024, 12, 15));
         EXPECT_TRUE(ed.chkRegistroH010->Checked()) << "the block-K lock is not applied again";
         ed.CheckBox2Click(ed.CheckBox2);
         EXPECT_EQ(ed.cxdDataBase->Date(), QDate(2024, 12, 31));
       }},
      {"the data base's rows only, without ownership", porDataBase,
       [](TEditorInventarioEFD& ed, int e, ScriptedServices& s) {
         fixture::estoqueInventario(e);
         fixture::itemInventario({.Empresa = e, .Base = QDate(2024, 12, 15), .Item = QStringLiteral("C-%1").arg(e)});
         ed.cxRadioGroup2ValorUnitario->SetItemIndex(1);
         s.Answer(mrYes);
         ed.SpeedButton1Click(ed.SpeedButton1);
         ASSERT_EQ(s.Messages().size(), 1);
         EXPECT_FALSE(s.Messages()[0].Text.contains(QStringLiteral("15/12/2024")));
         QStringList gravados = salvos(e);
         gravados.sort();
         EXPECT_EQ(gravados, (QStringList{QStringLiteral("C-%1|1|10|15/12|0").arg(e),
                                            QStringLiteral("M%1|4|5|31/12|").arg(e * 100 + 1),
                                            QStringLiteral("P%1|20|50|31/12|").arg(e),
                                            QStringLiteral("P%1|5|12.5|31/12|").arg(e)}));
       }},
  };
  int e = 371;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nome);
    ScriptedServices s;
    fixture::empresaCiap(e);
    fixture::Executa(QStringLiteral("UPDATE korva_fis.empresa SET data_vigencia_bloco_k = '2024-01-01' WHERE "
                                    "codigo_empresa = %1")
                         .arg(e));
    std::unique_ptr<TForm> janela(new TForm(nullptr, QStringLiteral("F_Hospede")));
    auto* ed = new TEditorInventarioEFD(janela.get(), Layout018(),
                                        {.CodigoEmpresa = e, .IdApuracaoIcms = e * 10, .DataInicial = QDate(2024, 12, 1),
                                         .DataFinal = QDate(2024, 12, 31)},
                                        c.Opcoes);
    ed->MontaOpcoes(janela.get());
    ed->MontaGrade(janela.get());
    janela->Show();
    ed->FormShow();
    ed->CheckBox2->SetChecked(true);
    c.Confere(*ed, e, s);
    ++e;
  }
}
