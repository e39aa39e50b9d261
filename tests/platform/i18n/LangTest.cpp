// The language switch of window texts and the component localizer.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "platform/i18n/ComponentLocalizer.h"
#include "platform/i18n/LangDispatcher.h"
#include "platform/vcl/ComponentTexts.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ScriptedServices.h"
#include "platform/vcl/StdCtrls.h"
#include "support/TestEnv.h"

namespace {

class TF_Base : public TForm {
  Q_OBJECT

public:
  explicit TF_Base(QObject* owner) : TForm(owner, "F_Base") {
    B_Novo = new TSpeedButton(this, "B_Novo");
    B_Novo->SetCaption("&Novo");
    B_Imprime = new TSpeedButton(this, "B_Imprime");
    B_Imprime->SetCaption("&Imprime");
    B_Imprime->SetHint("Imprimir o relatório");
    B_Grava = new TSpeedButton(this, "B_Grava");
    B_Grava->SetCaption("&Grava");
    Menu = new TPopupMenu(this, "PopupMenu1");
    Sair1 = new TMenuItem(Menu, "Sair1");
    Sair1->SetCaption("&Sair");
  }
  TSpeedButton* B_Novo;
  TSpeedButton* B_Imprime;
  TSpeedButton* B_Grava;
  TPopupMenu* Menu;
  TMenuItem* Sair1;
};

// Changes one inherited caption and adds a control of its own.
class TF_Writer : public TF_Base {
  Q_OBJECT

public:
  explicit TF_Writer(QObject* owner) : TF_Base(owner) {
    setObjectName("F_Writer");
    B_Imprime->SetCaption("&Gerar Arquivo");
    Label1 = new TLabel(this, "Label1");
    Label1->SetCaption("Arquivo");
  }
  TLabel* Label1;
};

class LangTest : public ::testing::Test {
protected:
  void SetUp() override {
    LangTable("TF_Base")
        .Caption("B_Novo", {"&Novo", "&Nuevo", "&New"})
        .Caption("B_Imprime", {"&Imprime", "&Imprime", "&Print"})
        .Hint("B_Imprime", {"Imprimir o relatório", "Imprimir el informe", "Print the report"})
        .Caption("B_Grava", {"&Grava", "", ""})
        .Caption("Sair1", {"&Sair", "&Salir", "E&xit"})
        .String("IDS_0", {"Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"});
  }
  void TearDown() override {
    Application->DestroyComponents();
    ClearLangTables();
    ResetComponentTexts();
  }
  ScriptedServices services;
};

TEST_F(LangTest, WindowsFollowTheActiveLanguageAndInheritTheirBaseTable) {
  TLangDispatcher dispatcher;
  EXPECT_EQ(dispatcher.ActiveLanguage(), 1);
  auto* base = Create<TF_Base>(Application);
  auto* writer = Create<TF_Writer>(Application);
  dispatcher.SetActiveLanguage(3);
  EXPECT_EQ(base->B_Novo->Caption(), "&New");
  EXPECT_EQ(base->B_Imprime->Caption(), "&Print");
  EXPECT_EQ(base->B_Imprime->Hint(), "Print the report");
  EXPECT_EQ(base->Sair1->Caption(), "E&xit");
  // An empty cell keeps the Portuguese text.
  EXPECT_EQ(base->B_Grava->Caption(), "&Grava");
  EXPECT_EQ(writer->B_Novo->Caption(), "&New");
  // What the derived window changed or added stays Portuguese.
  EXPECT_EQ(writer->B_Imprime->Caption(), "&Gerar Arquivo");
  EXPECT_EQ(writer->B_Imprime->Hint(), "Print the report");
  EXPECT_EQ(writer->Label1->Caption(), "Arquivo");
  EXPECT_EQ(LangText(writer, "IDS_0"), "Do you delete record?");
  // A window created now starts in the active language; switching back restores Portuguese.
  auto* late = Create<TF_Base>(Application);
  EXPECT_EQ(late->Sair1->Caption(), "E&xit");
  dispatcher.SetActiveLanguage(2);
  EXPECT_EQ(late->Sair1->Caption(), "&Salir");
  dispatcher.SetActiveLanguage(1);
  EXPECT_EQ(base->B_Novo->Caption(), "&Novo");
  EXPECT_EQ(writer->B_Imprime->Hint(), "Imprimir o relatório");
  EXPECT_EQ(LangText(writer, "IDS_0"), "Deseja excluir registro?");
  // A language the dispatcher does not have selects Portuguese.
  dispatcher.SetActiveLanguage(7);
  EXPECT_EQ(dispatcher.ActiveLanguage(), 1);
}

TEST_F(LangTest, WithoutADispatcherWindowsKeepTheirPortugueseTexts) {
  auto* base = Create<TF_Base>(Application);
  EXPECT_EQ(base->B_Novo->Caption(), "&Novo");
  EXPECT_EQ(LangText(base, "IDS_0"), "Deseja excluir registro?");
  EXPECT_TRUE(LangText(base, "IDS_9").isNull());
}

class LocalizerTest : public ::testing::Test {
protected:
  void TearDown() override { ResetComponentTexts(); }
  QString write(const QByteArray& text) {
    const QString path = QDir(korva::test::outputDir()).filePath("traducao-teste.ini");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    return path;
  }
  ScriptedServices services;
};

TEST_F(LocalizerTest, TheSelectedLanguageReplacesTheBuiltInTexts) {
  const QString path = write(
      "; textos\n[English]\nSMsgDlgWarning=Warning\nSGridNoData=<No data to display>\n\n"
      "[Portugu\xc3\xaas]\r\nSMsgDlgWarning=Aten\xc3\xa7\xc3\xa3o\r\nDesconhecido=x\r\n");
  TComponentLocalizer loc;
  loc.LoadFromFile(path);
  EXPECT_EQ(loc.Languages(), (QStringList{"English", "Português"}));
  loc.SetLanguageIndex(1);
  loc.SetActive(true);
  MessageDlg("Cuidado", mtWarning, mbOK);
  EXPECT_EQ(services.LastMessage().Title, "Atenção");
  // Texts the language does not give stay built in.
  EXPECT_EQ(ComponentText("SGridNoData"), "<Sem dados para exibir>");
  loc.SetLanguageIndex(0);
  EXPECT_EQ(ComponentText("SGridNoData"), "<No data to display>");
  // Past the end: the last language.
  loc.SetLanguageIndex(5);
  EXPECT_EQ(loc.LanguageIndex(), 1);
  loc.SetActive(false);
  EXPECT_EQ(ComponentText("SMsgDlgWarning"), "Aviso");
}

TEST_F(LocalizerTest, AFileThatCannotBeReadOrIsNotOfTheFormatFails) {
  TComponentLocalizer loc;
  EXPECT_THROW(loc.LoadFromFile(QDir(korva::test::outputDir()).filePath("nao-existe.ini")), EInOutError);
  try {
    loc.LoadFromFile(write("[English]\nSMsgDlgYes=&Yes\nlixo\n"));
    FAIL() << "a bad line was accepted";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Arquivo de tradução inválido (linha 3): lixo");
  }
}

TEST_F(LocalizerTest, TheShippedFileGivesPortugueseAtIndexOne) {
  TComponentLocalizer loc;
  loc.LoadFromFile(QDir(korva::test::sourceDir()).filePath("platform/i18n/traducaodevexpress.ini"));
  loc.SetLanguageIndex(1);
  loc.SetActive(true);
  EXPECT_EQ(loc.Languages().value(1), "Português (Brasil)");
  for (const QString& id : ComponentTextIds()) EXPECT_FALSE(loc.Text(id).isEmpty()) << id.toStdString();
}

}  // namespace

#include "LangTest.moc"
