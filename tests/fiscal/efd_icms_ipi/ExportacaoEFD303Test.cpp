// The one writer window by its descriptors (the windows of layouts 018, 017 and 014: class and form
// name, caption, layout, sizes, editor values; a descriptor's tool bar order, missing controls and
// extra before-open handlers), and the inventory editor of the layout-014 window driven headless:
// the stock of the window's company alone (its group's left out, in the generation and in the file),
// the inclusion options, the block-K lock, a material's average cost, hand editing and the refusals.
#include "fiscal/efd_icms_ipi/layouts_014_016/U_ExportacaoEFD303.h"
#include "fiscal/efd_icms_ipi/layouts_010_013/U_ExportacaoEFD218.h"
#include "fiscal/efd_icms_ipi/layouts_010_013/U_ExportacaoEFD219.h"
#include "fiscal/efd_icms_ipi/layouts_010_013/U_ExportacaoEFD221.h"
#include "fiscal/efd_icms_ipi/layouts_010_013/U_ExportacaoEFD301.h"

#include "PeriodoEfd.h"
#include "fiscal/efd_icms_ipi/engine/EfdRun.h"
#include "fiscal/efd_icms_ipi/layouts_014_016/Layout014.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/GanchosEfd.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/Layout018.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/U_ExportacaoEFD312.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/U_ExportacaoEFD316.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/Fixtures.h"
#include "support/FixturesBlocoGH.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace korva::efd;
using namespace efdteste;

namespace {

using O = OpcoesEditorInventario;

// A window of no layout of its own: 018's, with the tool bar reversed, no purpose group and one
// before-open handler more.
const DescritorJanelaEfd kJanelaDeTeste{
    .Classe = QStringLiteral("TF_ExportacaoEFDTeste"),
    .Formulario = QStringLiteral("F_ExportacaoEFDTeste"),
    .Titulo = QStringLiteral("Janela de teste"),
    .Leiaute = &Layout018,
    .Tamanho = QSize(835, 350),
    .BarraFerramentas = {QStringLiteral("B_Sair"), QStringLiteral("B_Imprime")},
    .SemControles = {QStringLiteral("cxRadioGroup1")},
    .AntesDeAbrir = {{QStringLiteral("K250"), gancho::CriteriosBlocoK}},
};

class ExportacaoEFD303Test : public SuiteEfd {
protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  void TearDown() override { fecha(); }
  void fecha() {
    if (janela_) janela_->Free();
    janela_ = nullptr;
  }
  QString caminho() const { return dir_.filePath(QStringLiteral("EFD.txt")); }

  // Company e with its December 2024 and the stock of fixture::estoqueInventario, a material of
  // average cost 7,50 (M<e>03, 2 units), and a company of its group (same CNPJ and registration)
  // holding 7 more units of P<e> in a warehouse of its own; the window of layout 014, shown, with
  // block H ticked.
  template <class T = TF_ExportacaoEFD303>
  T* abre(int e) {
    fixture::empresaCiap(e);
    const int irma = e + 500;
    fixture::empresa({.Codigo = irma, .Cgc = QStringLiteral("%1000100").arg(40000000 + e),
                      .Inscricao = QStringLiteral("%1").arg(130000000000LL + e)});
    fixture::estoqueInventario(e);
    const int m3 = fixture::material({.Codigo = e * 100 + 3, .Familia = 1});
    fixture::estoque(m3, fixture::almoxarifado(e), QDate(2024, 12, 10), 2, 7.5);
    const int materialP = fixture::Executa(QStringLiteral("SELECT codigo_material FROM korva_ven.produto WHERE "
                                                          "codigo_produto = 'P%1'")
                                               .arg(e))
                              .trimmed()
                              .toInt();
    fixture::estoque(materialP, fixture::almoxarifado(irma), QDate(2024, 12, 20), 7, 2.5);
    auto* w = Create<T>(nullptr, e, e * 10, 0, QDate(2024, 12, 1), QDate(2024, 12, 31), caminho(), Variant());
    janela_ = w;
    w->Show();
    w->Inventario->CheckBox2->SetChecked(true);
    return w;
  }

  // The saved rows of company e: "item|qtd|vl_item|data base|ind_prop", by item and data base.
  static QStringList salvos(int e) { return fixture::inventarioSalvoDe(e); }
  static int auditoria() {
    return fixture::Executa(QStringLiteral("SELECT count(*) FROM korva.log_korva WHERE form = 'F_ExportacaoEFD'"))
        .trimmed()
        .toInt();
  }

  QTemporaryDir dir_;
  TF_ExportacaoEFDBase* janela_ = nullptr;
};

const QString kQuestaoSistema = QStringLiteral(
    "A Opção de Inclusão escolhida irá sobrepor os Valores do Último Processamento feito para esta Empresa e "
    "Período, com os Valores do Sistema. Deseja Continuar?");
const QString kQuestaoUltimo = QStringLiteral(
    "A Opção de Inclusão escolhida irá trazer os dados do Último Processamento feito para esta Empresa e Período. "
    "Deseja Continuar?");
const QString kQuestaoVazio = QStringLiteral(
    "A Opção de Inclusão escolhida irá APAGAR os dados do Último Processamento feito para esta Empresa e Período. "
    "Deseja Continuar?");

} // namespace

// Each window is its descriptor: the class name it reports, its form name and caption, its layout and
// COD_VER, its size at creation, and the company scope of its inventory editor.
TEST_F(ExportacaoEFD303Test, EachWindowIsItsDescriptor) {
  struct Caso {
    std::function<TF_ExportacaoEFDBase*()> Cria;
    const char* Classe;
    const char* Titulo;
    const char* Codigo;
    const char* CodVer;
    O::Empresas Escopo;
  };
  const QDate inicio(2020, 12, 1), fim(2020, 12, 31);
  const QString c = caminho();
  const Caso casos[] = {
      {[&] { return Create<TF_ExportacaoEFD316>(nullptr, 1, 10, 0, inicio, fim, c, Variant()); },
       "TF_ExportacaoEFD316", "Escrituração Fiscal Digital - V. 3.1.6", "018", "017", O::Empresas::Grupo},
      {[&] { return Create<TF_ExportacaoEFD312>(nullptr, 1, 10, 0, inicio, fim, c, Variant()); },
       "TF_ExportacaoEFD312", "Escrituração Fiscal Digital - V. 3.1.2", "017", "017", O::Empresas::Grupo},
      {[&] { return Create<TF_ExportacaoEFD303>(nullptr, 1, 10, 0, inicio, fim, c, Variant()); },
       "TF_ExportacaoEFD303", "Escrituração Fiscal Digital - V. 3.0.3", "014", "014", O::Empresas::Empresa},
      {[&] { return Create<TF_ExportacaoEFD301>(nullptr, 1, 10, 0, inicio, fim, c, Variant()); },
       "TF_ExportacaoEFD301", "Escrituração Fiscal Digital - V. 3.0.1", "013", "013", O::Empresas::Empresa},
      {[&] { return Create<TF_ExportacaoEFD221>(nullptr, 1, 10, 0, inicio, fim, c, Variant()); },
       "TF_ExportacaoEFD221", "Escrituração Fiscal Digital - V. 2.0.21", "012", "012", O::Empresas::Empresa},
      {[&] { return Create<TF_ExportacaoEFD219>(nullptr, 1, 10, 0, inicio, fim, c, Variant()); },
       "TF_ExportacaoEFD219", "Escrituração Fiscal Digital - V. 2.0.19", "011", "011", O::Empresas::Empresa},
      {[&] { return Create<TF_ExportacaoEFD218>(nullptr, 1, 10, 0, inicio, fim, c, Variant()); },
       "TF_ExportacaoEFD218", "Escrituração Fiscal Digital - V. 2.0.18", "010", "010", O::Empresas::Empresa},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.Classe);
    TF_ExportacaoEFDBase* w = k.Cria();
    EXPECT_EQ(w->ClassName(), QLatin1String(k.Classe));
    EXPECT_TRUE(InheritsFrom(w, k.Classe));
    EXPECT_EQ(w->objectName(), QString(QLatin1String(k.Classe)).mid(1));
    EXPECT_EQ(w->Caption(), QString::fromUtf8(k.Titulo));
    EXPECT_EQ(w->Layout().Table.Code, QLatin1String(k.Codigo));
    EXPECT_EQ(w->Layout().CodVer(inicio), QLatin1String(k.CodVer));
    EXPECT_EQ(w->size(), QSize(957, 340));
    EXPECT_EQ(w->Descritor().Inventario.Escopo, k.Escopo);
    EXPECT_TRUE(VarIsNull(w->getContaContabil()));
    w->Free();
  }
}

// A descriptor's tool bar order, the controls it lacks (never shown, also after the show step) and
// its extra before-open handler, added after the register's own, the base layout untouched.
TEST_F(ExportacaoEFD303Test, ADescriptorsToolBarControlsAndHandlers) {
  std::unique_ptr<TF_ExportacaoEFDBase> w(
      new TF_ExportacaoEFDBase(nullptr, kJanelaDeTeste, {.CodigoEmpresa = 1, .IdApuracao = 10,
                                                          .DataInicial = QDate(2024, 12, 1),
                                                          .DataFinal = QDate(2024, 12, 31), .CaminhoArquivo = caminho()}));
  w->Show();
  EXPECT_EQ(w->ClassName(), QStringLiteral("TF_ExportacaoEFDTeste"));
  EXPECT_EQ(w->size(), QSize(835, 350));
  EXPECT_LT(w->B_Sair->geometry().left(), w->B_Imprime->geometry().left());
  EXPECT_FALSE(w->cxRadioGroup1->Visible());
  EXPECT_FALSE(w->cxRadioGroup1->Enabled());
  const auto antes = [](const EfdLayout& l) { return l.Table.At(QStringLiteral("K250")).Hooks.BeforeOpen; };
  EXPECT_EQ(antes(w->Layout()), antes(Layout018()) + QStringList{gancho::CriteriosBlocoK});
  EXPECT_EQ(&LeiauteDaJanela(kJanelaDeTeste), &w->Layout()) << "derived once per descriptor";
  EXPECT_EQ(&LeiauteDaJanela(kJanelaEfd303), &Layout014());
}

// The editor of layout 014, case by case: what each inclusion option asks and leaves in the list
// (the company's stock alone, the group company's 7 units left out; the material valued at its
// average cost whatever the basis), a refused question that writes no row and no audit row, the
// block-K lock from its start date on, a typed code of no item, Qtde x Valor unrounded on a row added
// by hand shown "Próprio", and the refusals of the price table and the account.
TEST_F(ExportacaoEFD303Test, CasesOfTheLayout014Editor) {
  struct Caso {
    const char* Nome;
    std::function<void(TF_ExportacaoEFD303* w, TEditorInventarioEFD& ed, ScriptedServices& s, int e)> Faz;
  };
  const auto doEstoque = [](int e) {
    return QStringList{QStringLiteral("M%1|4|5|31/12|0").arg(e * 100 + 1), QStringLiteral("M%1|2|15|31/12|0").arg(e * 100 + 3),
                       QStringLiteral("P%1|20|0|31/12|0").arg(e), QStringLiteral("P%1|5|0|31/12|1").arg(e)};
  };
  const auto gera = [](TEditorInventarioEFD& ed, ScriptedServices& s, int opcao, int resposta) {
    ed.cxRadioGroup2ValorUnitario->SetItemIndex(3);  // "Última Entrada": no entry, the products at 0
    ed.cxRadioGroup3->SetItemIndex(opcao);
    s.Answer(resposta);
    ed.SpeedButton1->Click();
  };
  const std::vector<Caso> casos = {
      {"system values: the company's stock alone", [&](TF_ExportacaoEFD303*, TEditorInventarioEFD& ed, ScriptedServices& s, int e) {
         fixture::itemInventario({.Empresa = e, .Base = QDate(2024, 12, 15), .Item = QStringLiteral("C-%1").arg(e)});
         gera(ed, s, 0, mrYes);
         ASSERT_EQ(s.Messages().size(), 1);
         EXPECT_TRUE(s.Messages()[0].Text.startsWith(kQuestaoSistema)) << s.Messages()[0].Text.toStdString();
         EXPECT_EQ(salvos(e), doEstoque(e));
         EXPECT_EQ(auditoria(), 1);
       }},
      {"last processing with rows of the data base keeps them", [&](TF_ExportacaoEFD303*, TEditorInventarioEFD& ed, ScriptedServices& s, int e) {
         fixture::itemInventario({.Empresa = e, .Item = QStringLiteral("X-%1").arg(e), .Quantidade = 7, .Unitario = 2});
         gera(ed, s, 1, mrYes);
         EXPECT_EQ(s.MessageTexts(), QStringList{kQuestaoUltimo});
         EXPECT_EQ(salvos(e), QStringList{QStringLiteral("X-%1|7|14|31/12|0").arg(e)});
       }},
      {"last processing without rows computes the company's stock", [&](TF_ExportacaoEFD303*, TEditorInventarioEFD& ed, ScriptedServices& s, int e) {
         gera(ed, s, 1, mrYes);
         EXPECT_EQ(salvos(e), doEstoque(e));
       }},
      {"empty leaves no row", [&](TF_ExportacaoEFD303*, TEditorInventarioEFD& ed, ScriptedServices& s, int e) {
         fixture::itemInventario({.Empresa = e, .Item = QStringLiteral("X-%1").arg(e)});
         gera(ed, s, 2, mrYes);
         ASSERT_EQ(s.Messages().size(), 1);
         EXPECT_TRUE(s.Messages()[0].Text.startsWith(kQuestaoVazio)) << s.Messages()[0].Text.toStdString();
         EXPECT_TRUE(salvos(e).isEmpty());
       }},
      {"a refused question writes no row and no audit row", [&](TF_ExportacaoEFD303* w, TEditorInventarioEFD& ed, ScriptedServices& s, int e) {
         fixture::itemInventario({.Empresa = e, .Item = QStringLiteral("X-%1").arg(e)});
         gera(ed, s, 0, mrNo);
         EXPECT_EQ(salvos(e), QStringList{QStringLiteral("X-%1|1|10|31/12|0").arg(e)});
         EXPECT_EQ(auditoria(), 0);
         EXPECT_FALSE(ed.cxdDataBase->Enabled());
         EXPECT_TRUE(w->B_Imprime->Enabled());
       }},
      {"the block-K start on the data base locks hand editing", [&](TF_ExportacaoEFD303*, TEditorInventarioEFD& ed, ScriptedServices&, int e) {
         fixture::Executa(QStringLiteral("UPDATE korva_fis.empresa SET data_vigencia_bloco_k = '2024-12-31' WHERE "
                                         "codigo_empresa = %1").arg(e));
         ed.cxdDataBaseExit(ed.cxdDataBase);
         EXPECT_FALSE(ed.chkRegistroH010->Checked());
         EXPECT_FALSE(ed.chkRegistroH010->Enabled());
         EXPECT_FALSE(ed.b_AdicionaProduto->Visible());
         EXPECT_FALSE(ed.cxGrid1->Editing());
         EXPECT_TRUE(ed.SpeedButton1->Enabled());
         EXPECT_TRUE(ed.GroupBox1->Visible());
       }},
      {"a data base a day before the block-K start allows it", [&](TF_ExportacaoEFD303*, TEditorInventarioEFD& ed, ScriptedServices&, int e) {
         fixture::Executa(QStringLiteral("UPDATE korva_fis.empresa SET data_vigencia_bloco_k = '2025-01-01' WHERE "
                                         "codigo_empresa = %1").arg(e));
         ed.cxdDataBaseExit(ed.cxdDataBase);
         EXPECT_TRUE(ed.chkRegistroH010->Checked());
         EXPECT_TRUE(ed.chkRegistroH010->Enabled());
         EXPECT_TRUE(ed.cxGrid1->Editing());
       }},
      {"a typed code of no item; Qtde x Valor unrounded on a row added by hand", [&](TF_ExportacaoEFD303*, TEditorInventarioEFD& ed, ScriptedServices& s, int e) {
         gera(ed, s, 2, mrYes);
         s.ClearMessages();
         ed.Adiciona3->Click();
         TColumn* codigo = ed.cxGrid1->ColumnByField(QStringLiteral("COD_ITEM"));
         TColumn* qtd = ed.cxGrid1->ColumnByField(QStringLiteral("QTD"));
         TColumn* unit = ed.cxGrid1->ColumnByField(QStringLiteral("VL_UNIT"));
         Variant v = QStringLiteral("NADA-%1").arg(e);
         codigo->OnValidate(codigo, v);
         EXPECT_TRUE(ed.Q_InventarioEFD->FieldByName(QStringLiteral("descricao"))->IsNull());
         EXPECT_TRUE(ed.Q_InventarioEFD->FieldByName(QStringLiteral("unid"))->IsNull());
         v = QStringLiteral("P%1").arg(e);
         codigo->OnValidate(codigo, v);
         v = 2.333333;
         unit->OnValidate(unit, v);
         v = 3;
         qtd->OnValidate(qtd, v);
         EXPECT_DOUBLE_EQ(ed.Q_InventarioEFD->FieldByName(QStringLiteral("vl_item"))->AsFloat(), 3 * 2.333333);
         ed.Q_InventarioEFD->Post();
         EXPECT_TRUE(s.Messages().isEmpty());
         EXPECT_EQ(salvos(e), QStringList{QStringLiteral("P%1|3|7|31/12|").arg(e)});
         EXPECT_EQ(ed.Q_InventarioEFD->FieldByName(QStringLiteral("tipo"))->AsString(), QStringLiteral("Próprio"));
       }},
      {"the refusals of the price table and the account", [&](TF_ExportacaoEFD303*, TEditorInventarioEFD& ed, ScriptedServices& s, int) {
         ed.cxRadioGroup2ValorUnitario->SetItemIndex(2);
         ed.Ed_TabelaPreco->SetText(QStringLiteral("987"));
         EXPECT_THROW(ed.Ed_TabelaPrecoExit(ed.Ed_TabelaPreco), EAbort);
         ed.DBEdtConta->SetText(QStringLiteral("987654"));
         EXPECT_THROW(ed.DBEdtContaExit(ed.DBEdtConta), EAbort);
         EXPECT_EQ(s.MessageTexts(),
                   (QStringList{QStringLiteral("Tabela de Preço não cadastrada ou está cancelada!"),
                                QStringLiteral("Conta Contábil inexistente, inativa ou não pertence à empresa "
                                               "selecionada! Por favor, verifique!")}));
       }},
  };
  int e = 421;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nome);
    fixture::Executa(QStringLiteral("DELETE FROM korva.log_korva"));
    ScriptedServices s;
    TF_ExportacaoEFD303* w = abre(e);
    ASSERT_EQ(w->Inventario->cxdDataBase->Date(), QDate(2024, 12, 31));
    c.Faz(w, *w->Inventario, s, e);
    fecha();
    ++e;
  }
}

// The file of the layout-014 window computes block H from the company's own stock: H010 of P<e> holds
// its 20 own units, not the group company's 7 more; the layout-018 window, from the same stock,
// counts the group.
TEST_F(ExportacaoEFD303Test, TheFilesInventoryIsTheCompanysAlone) {
  ScriptedServices s;
  TF_ExportacaoEFD303* w = abre(451);
  w->Inventario->cxRadioGroup2ValorUnitario->SetItemIndex(1);
  ASSERT_EQ(w->Pedido().BlocoH.SoEmpresa, true);
  w->B_Imprime->Click();
  ASSERT_TRUE(s.MessageTexts().contains(msg::Concluido)) << s.MessageTexts().join(u'\n').toStdString();
  ASSERT_TRUE(w->ArquivoGerado());
  const auto h010 = [](const QString& caminho) {
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QStringList out;
    for (const QString& l : linhas(bytes))
      if (l.startsWith(QStringLiteral("|H010|P451|"))) out << l.section(u'|', 2, 8);
    return out;
  };
  EXPECT_TRUE(h010(caminho()).first().startsWith(QStringLiteral("P451|UN|20,000|2,500000|50,00|0|")))
      << h010(caminho()).join(u'\n').toStdString();
  fecha();

  s.ClearMessages();
  auto* w316 = Create<TF_ExportacaoEFD316>(nullptr, 451, 4510, 0, QDate(2024, 12, 1), QDate(2024, 12, 31), caminho(),
                                           Variant());
  janela_ = w316;
  w316->Show();
  w316->Inventario->CheckBox2->SetChecked(true);
  w316->Inventario->cxRadioGroup2ValorUnitario->SetItemIndex(1);
  s.Answer(mrNo);
  w316->B_Imprime->Click();
  EXPECT_TRUE(h010(caminho()).first().startsWith(QStringLiteral("P451|UN|27,000|2,500000|67,50|0|")))
      << h010(caminho()).join(u'\n').toStdString();
}

// The windows of layouts 013 to 011 keep the divider after B_Sair, 010 before it; none of their grids
// shows the stock's kind or third party, 014's does.
TEST_F(ExportacaoEFD303Test, TheToolBarsAndGridsOfLayouts013To010) {
  struct Caso {
    std::function<TF_ExportacaoEFDBase*()> Cria;
    bool DivisorAposSair;
    bool ColunasTerceiro;
  };
  const QDate inicio(2019, 12, 1), fim(2019, 12, 31);
  const QString c = caminho();
  const Caso casos[] = {
      {[&] { return Create<TF_ExportacaoEFD301>(nullptr, 1, 10, 0, inicio, fim, c, Variant()); }, true, false},
      {[&] { return Create<TF_ExportacaoEFD221>(nullptr, 1, 10, 0, inicio, fim, c, Variant()); }, true, false},
      {[&] { return Create<TF_ExportacaoEFD219>(nullptr, 1, 10, 0, inicio, fim, c, Variant()); }, true, false},
      {[&] { return Create<TF_ExportacaoEFD218>(nullptr, 1, 10, 0, inicio, fim, c, Variant()); }, false, false},
      {[&] { return Create<TF_ExportacaoEFD303>(nullptr, 1, 10, 0, inicio, fim, c, Variant()); }, false, true},
  };
  for (const Caso& k : casos) {
    TF_ExportacaoEFDBase* w = k.Cria();
    SCOPED_TRACE(w->ClassName().toStdString());
    w->Show();
    EXPECT_EQ(w->ToolButton1->geometry().left() > w->B_Sair->geometry().left(), k.DivisorAposSair);
    EXPECT_LT(w->B_Imprime->geometry().left(), w->B_Sair->geometry().left());
    EXPECT_EQ(w->Inventario->cxGrid1->ColumnByField(QStringLiteral("TIPO")) != nullptr, k.ColunasTerceiro);
    EXPECT_EQ(w->Inventario->cxGrid1->ColumnByField(QStringLiteral("NOME_ENTIDADE_TERCEIRO")) != nullptr,
              k.ColunasTerceiro);
    EXPECT_NE(w->Inventario->cxGrid1->ColumnByField(QStringLiteral("VL_ITEM")), nullptr);
    EXPECT_FALSE(w->Inventario->cxdDataBase->Enabled());
    w->Free();
  }
}

// The editors of layouts 013 to 010 on the stock of abre (P<e>: 10 and 10 in two own warehouses, 5 in
// a warehouse of others; the group company's 7 left out by all): 013 keeps each warehouse apart with
// its code, 012 to 010 sum an item's warehouses into one row of the item's columns alone; the lock
// a day either side of the block-K start (013 to 011) or by the apuração's gera_bloco_k (010); 010's
// data base always the period's last day and leaving it applying nothing again.
TEST_F(ExportacaoEFD303Test, CasesOfTheEditorsOfLayouts013To010) {
  using Abre = std::function<TF_ExportacaoEFDBase*(int e)>;
  const Abre w301 = [this](int e) { return abre<TF_ExportacaoEFD301>(e); };
  const Abre w221 = [this](int e) { return abre<TF_ExportacaoEFD221>(e); };
  const Abre w219 = [this](int e) { return abre<TF_ExportacaoEFD219>(e); };
  const Abre w218 = [this](int e) { return abre<TF_ExportacaoEFD218>(e); };
  const auto gera = [](TEditorInventarioEFD& ed, ScriptedServices& s) {
    ed.cxRadioGroup2ValorUnitario->SetItemIndex(3);
    ed.cxRadioGroup3->SetItemIndex(0);
    s.Answer(mrYes);
    ed.SpeedButton1->Click();
  };
  const auto comAlmoxarifado = [](int e) {
    return fixture::Executa(QStringLiteral("SELECT count(*) FROM korva_fis.inventario_efd WHERE empresa = '%1' AND "
                                           "codigo_almoxarifado IS NOT NULL")
                                .arg(e))
        .trimmed()
        .toInt();
  };
  const auto blocoK = [](int e, const char* vigencia, int geraBlocoK) {
    fixture::Executa(QStringLiteral("UPDATE korva_fis.empresa SET data_vigencia_bloco_k = %1 WHERE codigo_empresa = %2;"
                                    "UPDATE korva_fis.apuracao_icms SET gera_bloco_k = %3 WHERE id_apuracao_icms = %4")
                         .arg(vigencia ? QStringLiteral("'%1'").arg(QLatin1String(vigencia)) : QStringLiteral("NULL"))
                         .arg(e)
                         .arg(geraBlocoK)
                         .arg(e * 10));
  };
  const auto travado = [](TEditorInventarioEFD& ed) {
    const bool t = !ed.chkRegistroH010->Enabled();
    EXPECT_EQ(ed.chkRegistroH010->Checked(), !t);
    EXPECT_EQ(ed.cxGrid1->Editing(), !t);
    EXPECT_EQ(ed.b_AdicionaProduto->Visible(), !t);
    return t;
  };
  struct Caso {
    const char* Nome;
    Abre Janela;
    std::function<void(TEditorInventarioEFD& ed, ScriptedServices& s, int e)> Faz;
  };
  const auto cadaAlmoxarifado = [&](TEditorInventarioEFD& ed, ScriptedServices& s, int e) {
    gera(ed, s);
    EXPECT_EQ(salvos(e), (QStringList{QStringLiteral("M%1|4|5|31/12|0").arg(e * 100 + 1),
                                      QStringLiteral("M%1|2|15|31/12|0").arg(e * 100 + 3),
                                      QStringLiteral("P%1|10|0|31/12|0").arg(e), QStringLiteral("P%1|10|0|31/12|0").arg(e),
                                      QStringLiteral("P%1|5|0|31/12|1").arg(e)}));
    EXPECT_EQ(comAlmoxarifado(e), 5);
  };
  const auto somadoPorItem = [&](TEditorInventarioEFD& ed, ScriptedServices& s, int e) {
    gera(ed, s);
    EXPECT_EQ(salvos(e), (QStringList{QStringLiteral("M%1|4|5|31/12|").arg(e * 100 + 1),
                                      QStringLiteral("M%1|2|15|31/12|").arg(e * 100 + 3),
                                      QStringLiteral("P%1|25|0|31/12|").arg(e)}));
    EXPECT_EQ(comAlmoxarifado(e), 0);
  };
  const auto trava = [&](const char* vigencia, int geraBlocoK, bool esperado) {
    return [=, &blocoK, &travado](TEditorInventarioEFD& ed, ScriptedServices&, int e) {
      blocoK(e, vigencia, geraBlocoK);
      ed.CheckBox2Click(nullptr);
      EXPECT_EQ(travado(ed), esperado);
    };
  };
  const std::vector<Caso> casos = {
      {"013: every warehouse apart with its code", w301, cadaAlmoxarifado},
      {"012: an item's warehouses summed", w221, somadoPorItem},
      {"011: an item's warehouses summed", w219, somadoPorItem},
      {"010: an item's warehouses summed", w218, somadoPorItem},
      {"013: block K from the data base locks", w301, trava("2024-12-31", 0, true)},
      {"013: block K from the day before locks", w301, trava("2024-12-30", 0, true)},
      {"013: block K from the day after does not", w301, trava("2025-01-01", 1, false)},
      {"013: no block-K start never locks", w301, trava(nullptr, 1, false)},
      {"012: block K from the data base locks", w221, trava("2024-12-31", 0, true)},
      {"011: block K from the day after does not", w219, trava("2025-01-01", 0, false)},
      {"010: the block-K start plays no part", w218, trava("2024-12-01", 0, false)},
      {"010: gera_bloco_k locks whatever the date", w218, trava(nullptr, 1, true)},
      {"013: a typed data base is kept, leaving it tests the lock", w301,
       [&](TEditorInventarioEFD& ed, ScriptedServices&, int e) {
         blocoK(e, "2024-12-15", 0);
         ed.cxdDataBase->SetDate(QDate(2024, 12, 14));
         ed.cxdDataBaseExit(ed.cxdDataBase);
         EXPECT_EQ(ed.cxdDataBase->Date(), QDate(2024, 12, 14));
         EXPECT_FALSE(travado(ed));
         ed.cxdDataBase->SetDate(QDate(2024, 12, 15));
         ed.cxdDataBaseExit(ed.cxdDataBase);
         EXPECT_TRUE(travado(ed));
       }},
      {"010: the data base replaced, leaving it applies nothing", w218,
       [&](TEditorInventarioEFD& ed, ScriptedServices&, int e) {
         ed.cxdDataBase->SetDate(QDate(2024, 12, 15));
         blocoK(e, nullptr, 1);
         ed.cxdDataBaseExit(ed.cxdDataBase);
         EXPECT_EQ(ed.cxdDataBase->Date(), QDate(2024, 12, 15));
         EXPECT_FALSE(travado(ed));
         ed.CheckBox2Click(nullptr);
         EXPECT_EQ(ed.cxdDataBase->Date(), QDate(2024, 12, 31));
         EXPECT_TRUE(travado(ed));
       }},
  };
  int e = 461;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nome);
    ScriptedServices s;
    TF_ExportacaoEFDBase* w = c.Janela(e);
    ASSERT_EQ(w->Inventario->cxdDataBase->Date(), QDate(2024, 12, 31));
    c.Faz(*w->Inventario, s, e);
    fecha();
    ++e;
  }
}

// The refusals of the window's price table and ledger account, in each window of layouts 013 to
// 010: the text and its box, the edit emptied, the table or account chosen before kept; a run whose
// price table is refused writes no file.
TEST_F(ExportacaoEFD303Test, TheRefusalsOfTheWindowsOfLayouts013To010) {
  const QString kTabela = QStringLiteral("Tabela de Preço não cadastrada ou está cancelada!");
  const QString kConta = QStringLiteral(
      "Conta Contábil inexistente, inativa ou não pertence à empresa selecionada! Por favor, verifique!");
  struct Recusa {
    const char* Nome;
    bool Conta;  // the account edit, else the price table's
    const char* Texto;
  };
  const Recusa recusas[] = {
      {"price table cancelled", false, "20"},     {"price table unknown", false, "33"},
      {"account of another company", true, "11402"}, {"account inactive", true, "11403"},
      {"account unknown", true, "99999"},
  };
  using Abre = std::function<TF_ExportacaoEFDBase*(int e)>;
  const Abre janelas[] = {[this](int e) { return abre<TF_ExportacaoEFD301>(e); },
                          [this](int e) { return abre<TF_ExportacaoEFD221>(e); },
                          [this](int e) { return abre<TF_ExportacaoEFD219>(e); },
                          [this](int e) { return abre<TF_ExportacaoEFD218>(e); }};
  int e = 481;
  for (const Abre& abreJanela : janelas) {
    fixture::Executa(QStringLiteral(
                         "INSERT INTO korva_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, "
                         "cancelado) VALUES (71, 10, 'Tabela de reposição', 0), (72, 20, 'Tabela antiga', 1) "
                         "ON CONFLICT DO NOTHING;"
                         "INSERT INTO korva_fis.conta_contabil (codigo_empresa, classificacao, conta, descricao, "
                         "codigo_conta_contabil, ativa) VALUES (%1, '1.1.4.01', '11401', 'Estoque', %2, 1), "
                         "(%1, '1.1.4.03', '11403', 'Estoque inativo', %3, 0), "
                         "(9, '1.1.4.02', '11402', 'Estoque de outra empresa', %4, 1) ON CONFLICT DO NOTHING")
                         .arg(e)
                         .arg(e * 1000 + 1)
                         .arg(e * 1000 + 3)
                         .arg(e * 1000 + 2));
    ScriptedServices s;
    TF_ExportacaoEFDBase* w = abreJanela(e);
    SCOPED_TRACE(w->ClassName().toStdString());
    TEditorInventarioEFD& ed = *w->Inventario;
    ed.cxRadioGroup2ValorUnitario->SetItemIndex(2);
    ed.Ed_TabelaPreco->SetText(QStringLiteral("10"));
    ed.Ed_TabelaPrecoExit(ed.Ed_TabelaPreco);
    ed.DBEdtConta->SetText(QStringLiteral("11401"));
    ed.DBEdtContaExit(ed.DBEdtConta);
    ASSERT_EQ(ed.TabelaPreco(), 71);
    ASSERT_EQ(VarToInt(ed.ContaContabil()), e * 1000 + 1);
    for (const Recusa& r : recusas) {
      SCOPED_TRACE(r.Nome);
      s.ClearMessages();
      TEdit* edit = r.Conta ? ed.DBEdtConta : ed.Ed_TabelaPreco;
      edit->SetText(QLatin1String(r.Texto));
      EXPECT_THROW(r.Conta ? ed.DBEdtContaExit(edit) : ed.Ed_TabelaPrecoExit(edit), EAbort);
      EXPECT_EQ(s.MessageTexts(), QStringList{r.Conta ? kConta : kTabela});
      EXPECT_EQ(s.LastMessage().Type, r.Conta ? mtWarning : mtError);
      EXPECT_EQ(s.LastMessage().Buttons, mbOK);
      EXPECT_TRUE(edit->Text().isEmpty());
      EXPECT_EQ(ed.TabelaPreco(), 71);
      EXPECT_EQ(VarToInt(ed.ContaContabil()), e * 1000 + 1);
      EXPECT_EQ(ed.lblContaContabil->Caption(), QStringLiteral("Estoque"));
    }
    // The run takes the table again from the edit, and its refusal ends the run.
    w->cxRadioGroup1->SetFocus();
    s.ClearMessages();
    ed.Ed_TabelaPreco->SetText(QStringLiteral("33"));
    EXPECT_THROW(w->B_Imprime->Click(), EAbort);
    EXPECT_EQ(s.MessageTexts(), QStringList{kTabela});
    EXPECT_FALSE(w->ArquivoGerado());
    EXPECT_FALSE(QFile::exists(caminho()));
    fecha();
    ++e;
  }
}
