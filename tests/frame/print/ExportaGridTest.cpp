// Grid export to .xlsx and .xls, read back by an independent reader (openpyxl, xlrd): every record of
// the grid's data set, the visible columns with their titles, native value types and formats; the
// refusals and the messages.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

#include "frame/print/ExportaGrid.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/TestEnv.h"

namespace {

QJsonObject LePlanilha(const QString& arquivo, bool resumo = false) {
  QProcess p;
  QStringList args{korva::test::sourceDir() + "/tests/platform/sheet/read_sheet.py"};
  if (resumo) args << "--summary";
  p.start("/usr/bin/python3", args << arquivo);
  p.waitForFinished(120000);
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// The cells of a row: column -> [kind, value, format, bold].
QMap<int, QJsonArray> Linha(const QJsonObject& planilha, int linha) {
  QMap<int, QJsonArray> out;
  for (const QJsonValue& v : planilha["cells"].toArray()) {
    const QJsonArray c = v.toArray();
    if (c[0].toInt() == linha) out[c[1].toInt()] = QJsonArray{c[2], c[3], c[4], c[5]};
  }
  return out;
}

QByteArray Inicio(const QString& arquivo) {
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? f.read(4) : QByteArray();
}

const QByteArray kZip("PK\x03\x04", 4);
const QByteArray kBiff("\xD0\xCF\x11\xE0", 4);

class ExportaGrid : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    korva::test::psql(
        "drop table if exists exp_item;"
        "create table exp_item (id int, nome varchar(40), valor numeric(15,2), emissao date,"
        " registro timestamp(0), ativo boolean, oculto varchar(10));"
        "insert into exp_item values"
        " (1, 'Caneta azul', 1234.5, '2024-03-15', '2024-03-15 14:30:00', true, 'x'),"
        " (2, 'Lápis', -0.75, '2024-12-31', '2024-12-31 00:00:00', false, 'y'),"
        " (3, null, null, null, null, null, null);"
        "insert into exp_item select 100 + g, 'Item ' || g, g * 1.5, date '2024-01-01' + g, null, g % 2 = 0, null"
        "  from generate_series(1, 600) g;");
  }

  void SetUp() override {
    db = std::make_unique<TDatabase>();
    db->DatabaseName = "Data_Base";
    db->Params = QStringList{"SERVER NAME=" + korva::test::serverName(), "USER NAME=" + korva::test::superUser()};
    db->Open();
    form = Create<TForm>(Application, "F_Grade");
    form->SetBounds(0, 0, 600, 300);
    query = new TQuery(form);
    query->DatabaseName = "Data_Base";
    ds = new TDataSource(form);
    ds->DataSet = query;
    grid = new TcxGrid(form, "cxGrid1");
    grid->SetBounds(0, 0, 600, 300);
    grid->SetDataSource(ds);
    grid->AddColumn("ID", "Código", 56);
    grid->AddColumn("NOME", "Nome", 210);
    grid->AddColumn("VALOR", "Valor", 84)->SetDisplayFormat("#,##0.00");
    grid->AddColumn("EMISSAO", "Emissão", 70);
    grid->AddColumn("REGISTRO", "Registro", 112);
    grid->AddColumn("ATIVO", "Ativo", 42);
    grid->AddColumn("OCULTO", "Oculto", 40)->SetVisible(false);
    Abre("where id < 100");
    ASSERT_TRUE(pasta.isValid());
  }

  void TearDown() override {
    Application->DestroyComponents();
    db->Close();
    QCoreApplication::processEvents();
  }

  void Abre(const QString& condicao) {
    query->Close();
    query->SQL.SetText("select * from exp_item " + condicao + " order by id");
    query->Open();
    query->FieldByName("REGISTRO")->DisplayFormat = "dd/mm/yyyy hh:nn";
  }

  QString Arquivo(const QString& nome) const { return pasta.filePath(nome); }

  ScriptedServices s;
  std::unique_ptr<TDatabase> db;
  TForm* form = nullptr;
  TQuery* query = nullptr;
  TDataSource* ds = nullptr;
  TcxGrid* grid = nullptr;
  QTemporaryDir pasta;
};

TEST_F(ExportaGrid, BothFormatsCarryTheGridsValuesTypesAndFormats) {
  for (const QString nome : {"grade.xlsx", "grade.xls"}) {
    SCOPED_TRACE(nome.toStdString());
    const bool xlsx = nome.endsWith("xlsx");
    s.ClearMessages();
    ExportaGridExcelArquivo(grid, Arquivo(nome));
    ASSERT_EQ(s.Messages().size(), 1);
    EXPECT_EQ(s.LastMessage().Text, "Exportação do grid concluída.");
    EXPECT_EQ(s.LastMessage().Type, mtInformation);
    EXPECT_EQ(s.LastMessage().Buttons, TMsgDlgButtons(mbOK));
    EXPECT_EQ(Inicio(Arquivo(nome)), xlsx ? kZip : kBiff);

    const QJsonObject p = LePlanilha(Arquivo(nome));
    EXPECT_EQ(p["warnings"].toString(), "");
    // The header: the visible columns' titles in bold; the hidden column is not written.
    const auto titulos = Linha(p, 0);
    QStringList t;
    for (const QJsonArray& c : titulos) {
      t << c[1].toString();
      EXPECT_TRUE(c[3].toBool());
    }
    EXPECT_EQ(t, (QStringList{"Código", "Nome", "Valor", "Emissão", "Registro", "Ativo"}));

    const auto r1 = Linha(p, 1);
    EXPECT_EQ(r1[0], (QJsonArray{"number", 1.0, "General", false}));
    EXPECT_EQ(r1[1][0], "text");
    EXPECT_EQ(r1[1][1], "Caneta azul");
    EXPECT_EQ(r1[2][0], "number");
    EXPECT_EQ(r1[2][1], 1234.5);
    EXPECT_EQ(r1[2][2], "#,##0.00");
    EXPECT_EQ(r1[3][0], "date");
    EXPECT_EQ(r1[3][1], "2024-03-15 00:00:00");
    EXPECT_EQ(r1[3][2], "dd/mm/yyyy");
    // The field's date picture with its minutes as the spreadsheet writes them.
    EXPECT_EQ(r1[4][0], "date");
    EXPECT_EQ(r1[4][1], "2024-03-15 14:30:00");
    EXPECT_EQ(r1[4][2], "dd/mm/yyyy hh:mm");
    EXPECT_EQ(r1[5][0], "bool");
    EXPECT_EQ(r1[5][1], true);

    const auto r2 = Linha(p, 2);
    EXPECT_EQ(r2[1][1], "Lápis");
    EXPECT_EQ(r2[2][1], -0.75);
    EXPECT_EQ(r2[4][1], "2024-12-31 00:00:00");
    EXPECT_EQ(r2[5][1], false);
    // Nulls are empty cells.
    const auto r3 = Linha(p, 3);
    EXPECT_EQ(r3.keys(), QList<int>{0});
    EXPECT_EQ(Linha(p, 4).size(), 0);
  }
}

TEST_F(ExportaGrid, EveryRecordOfTheDataSetWhateverTheScreenShows) {
  Abre("");
  query->Last();  // the grid shows the end of the list
  for (const QString nome : {"todas.xlsx", "todas.xls"}) {
    ExportaGridExcelArquivo(grid, Arquivo(nome));
    const QJsonObject p = LePlanilha(Arquivo(nome), true);
    EXPECT_EQ(p["rows"].toInt(), 1 + 603) << nome.toStdString();
    EXPECT_EQ(p["columns"].toInt(), 6);
    // The last record of the data set is the sheet's last row.
    const auto ultima = p["last"].toArray();
    ASSERT_FALSE(ultima.isEmpty());
    EXPECT_EQ(ultima[0].toArray()[3].toDouble(), 700.0);
    EXPECT_EQ(ultima[1].toArray()[3].toString(), "Item 600");
  }
  // The data set stays where it was.
  EXPECT_TRUE(query->Eof());
  EXPECT_EQ(query->RecNo(), 603);
}

TEST_F(ExportaGrid, ExtensionDecidesTheFormatInAnyLetterCase) {
  struct Caso {
    const char* nome;
    QByteArray inicio;  // empty: refused
  } casos[] = {{"a.XLSX", kZip}, {"b.XlSx", kZip}, {"c.XLS", kBiff}, {"d.xls", kBiff},
               {"e.txt", {}},    {"f.Null", {}},   {"g", {}},        {"h.xlsx.bak", {}}};
  for (const Caso& c : casos) {
    s.ClearMessages();
    const QString arquivo = Arquivo(c.nome);
    if (c.inicio.isEmpty()) {
      try {
        ExportaGridExcelArquivo(grid, arquivo);
        ADD_FAILURE() << c.nome << " was not refused";
      } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Extensão de arquivo não suportada!") << c.nome;
      }
      EXPECT_FALSE(QFile::exists(arquivo)) << c.nome;
      EXPECT_TRUE(s.Messages().isEmpty()) << c.nome;
    } else {
      ExportaGridExcelArquivo(grid, arquivo);
      EXPECT_EQ(Inicio(arquivo), c.inicio) << c.nome;
    }
  }
  // No name: nothing at all.
  ExportaGridExcelArquivo(grid, QString());
  EXPECT_TRUE(s.Messages().isEmpty());
}

TEST_F(ExportaGrid, TheDialogAndTheQuestionForAnExistingFile) {
  const QString existente = Arquivo("existente.xlsx");
  {
    QFile f(existente);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("anterior");
  }
  // Answered No: nothing written, nothing shown after the question.
  s.AnswerFile(existente);
  s.Answer(mrNo);
  ExportaGridExcel(grid);
  ASSERT_EQ(s.FileDialogs().size(), 1);
  const TFileDialogRequest& r = s.FileDialogs().first();
  EXPECT_EQ(r.Kind, TFileDialogRequest::kSave);
  EXPECT_EQ(r.Title, "Exportar dados do grid");
  EXPECT_EQ(r.Filter, "Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS");
  EXPECT_EQ(r.FilterIndex, 1);
  EXPECT_EQ(r.DefaultExt, "Null");
  ASSERT_EQ(s.Messages().size(), 1);
  EXPECT_EQ(s.LastMessage().Text, "Arquivo já existe. Deseja substituí-lo?");
  EXPECT_EQ(s.LastMessage().Type, mtConfirmation);
  EXPECT_EQ(s.LastMessage().Buttons, TMsgDlgButtons(mbYes | mbNo));
  EXPECT_EQ(Inicio(existente), QByteArray("ante"));

  // Answered Yes: replaced.
  s.ClearMessages();
  s.AnswerFile(existente);
  s.Answer(mrYes);
  ExportaGridExcel(grid);
  EXPECT_EQ(s.MessageTexts(),
            (QStringList{"Arquivo já existe. Deseja substituí-lo?", "Exportação do grid concluída."}));
  EXPECT_EQ(Inicio(existente), kZip);

  // A new file is not asked about; a cancelled dialog does nothing.
  s.ClearMessages();
  s.AnswerFile(Arquivo("nova.xls"));
  EXPECT_EQ(EscolheArquivoExcel(), Arquivo("nova.xls"));
  s.CancelFile();
  ExportaGridExcel(grid);
  EXPECT_TRUE(s.Messages().isEmpty());
}

TEST_F(ExportaGrid, FailedWriteReachesTheCallerWithoutSuccessMessage) {
  const QString arquivo = Arquivo("sem-pasta/grade.xlsx");
  EXPECT_THROW(ExportaGridExcelArquivo(grid, arquivo), Exception);
  EXPECT_TRUE(s.Messages().isEmpty());
  EXPECT_FALSE(QFile::exists(arquivo));
}

}  // namespace
