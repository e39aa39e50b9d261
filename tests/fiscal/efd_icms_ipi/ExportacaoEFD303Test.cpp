// The one writer window by its descriptors (the windows of layouts 018, 017 and 014: class and form
// name, caption, layout, sizes, editor values; a descriptor's tool bar order, missing controls and
// extra before-open handlers), and the inventory editor of the layout-014 window driven headless:
// the stock of the window's company alone (its group's left out, in the generation and in the file),
// the inclusion options, the block-K lock, a material's average cost, hand editing and the refusals.
#include "fiscal/efd_icms_ipi/layouts_014_016/U_ExportacaoEFD303.h"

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
  TF_ExportacaoEFD303* abre(int e) {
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
    auto* w = Create<TF_ExportacaoEFD303>(nullptr, e, e * 10, 0, QDate(2024, 12, 1), QDate(2024, 12, 31), caminho(),
                                          Variant());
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
