// The state returns of the demo's companies against what their company and participant records may
// hold. Names and addresses with CR LF, a tab and a character beyond the Basic Multilingual Plane:
// every fixed-width return keeps each record at its width (the checker's own lengths), no line holds a
// tab or a line end of its own, and the text is in its field with blanks and one "?". A company
// without its CNPJ, state, state registration or street: each writer refuses, naming what its file
// requires and where, before writing anything (the earlier file stays); what a file does not require
// refuses nothing.
#include "RetornoTeste.h"

#include "fiscal/state_returns/common/Escritores.h"
#include "fiscal/state_returns/dief/U_ExportacaoDIEF.h"
#include "fiscal/state_returns/dime/U_ExportacaoDIME.h"
#include "fiscal/state_returns/pgvat/U_ExportacaoPGVAT.h"
#include "fiscal/state_returns/sintegra/ExecucaoSintegra.h"
#include "fiscal/state_returns/verificador/Verificador.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/vcl/ScriptedServices.h"
#include "support/Conexao.h"
#include "support/Demo.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace retornoteste;
using namespace korva::retornos;

namespace {

const QDate kInicio(2024, 12, 1);
const QDate kFim(2024, 12, 31);

// A writer of the demo's December of one company, as its window runs it.
struct Escritor {
  const char* Nome;
  const char* Verificador;  // the checker's file type; empty: not a fixed-width file
  int Empresa;
  std::function<void(ScriptedServices&, const QString& caminho)> Gera;
};

void gia(ScriptedServices& s, const QString& caminho, int empresa, const QString& uf, const QString& versao = QStringLiteral("0210")) {
  if (uf == u"MS" || uf == u"MT") s.ExpectModal([](TForm* f) { ClickControl(f, QStringLiteral("B_Imprime")); });
  Executa({.Retorno = QStringLiteral("GIA"), .Empresa = empresa, .Periodo = empresa == 1 ? 12 : empresa * 100 + 12,
           .Caminho = caminho, .Uf = uf, .VersaoPref = versao});
}

void sintegra(const QString& caminho, int empresa, const QString& uf) {
  sintegra::ExecucaoSintegra run(caminho);
  run.Define({.CodigoEmpresa = empresa, .DataInicial = kInicio, .DataFinal = kFim, .Tipo54e75 = true, .UfEmpresa = uf});
  run.Executa();
}

// Frees a window of the test's however its run ends.
struct Libera {
  TForm* Janela;
  ~Libera() { Janela->Free(); }
};

void dime(const QString& caminho) {
  auto* j = Create<TF_ExportacaoDIME>(nullptr, 23, 2312, kInicio, kFim, caminho);
  const Libera libera{j};
  j->B_VisualizaClick(nullptr);
}

// The declaration as the demo's user completes it, over the period row as the ledger window holds it.
void dief(const QString& caminho) {
  TQuery periodo;
  periodo.DatabaseName = QStringLiteral("Data_Base");
  periodo.CachedUpdates = true;
  periodo.SQL.Add(QStringLiteral(
      "SELECT a.id_apuracao_icms, a.codigo_empresa, a.data_inicial, a.data_final, "
      "CAST(extract(month FROM a.data_inicial) AS integer) AS mes, "
      "substr(pkg_apuracao_icms.buscaversaodief(CAST(a.data_inicial AS timestamp)), 1, 8) AS versao_dief, "
      "a.usuario_geracao_dief, a.data_geracao_dief FROM korva_fis.apuracao_icms a WHERE a.id_apuracao_icms = 2412"));
  periodo.Open();
  auto* j = Create<TF_ExportacaoDIEF>(nullptr, &periodo, caminho);
  const Libera libera{j};
  j->FormShow(nullptr);
  j->Q_Dief->FieldByName(QStringLiteral("TIPO_TRIBUTACAO_IMPOSTO_DIEF"))->SetAsString(QStringLiteral("3"));
  j->B_VisualizaClick(nullptr);
}

void pgvat(const QString& caminho) {
  TPedidoRetorno p;
  p.CodigoEmpresa = 1;
  p.IdApuracao = 12;
  p.DataInicial = kInicio;
  p.DataFinal = kFim;
  p.CaminhoArquivo = caminho;
  p.VersaoPgvat = QStringLiteral("01");
  p.MostraJanela = false;
  ExecutaPgvat(p);
}

const QList<Escritor>& escritores() {
  static const QList<Escritor> e = {
      {"Nova GIA", "GIA", 1, [](ScriptedServices& s, const QString& c) { gia(s, c, 1, QStringLiteral("SP")); }},
      {"Nova GIA anterior", "GIA", 1,
       [](ScriptedServices& s, const QString& c) { gia(s, c, 1, QStringLiteral("SP"), QStringLiteral("0200")); }},
      {"GIA MS", "GIA", 21, [](ScriptedServices& s, const QString& c) { gia(s, c, 21, QStringLiteral("MS")); }},
      {"GIA MT", "", 22, [](ScriptedServices& s, const QString& c) { gia(s, c, 22, QStringLiteral("MT")); }},
      {"DMA", "DMA", 20,
       [](ScriptedServices&, const QString& c) {
         Executa({.Retorno = QStringLiteral("DMA"), .Empresa = 20, .Periodo = 2012, .Caminho = c, .Uf = QStringLiteral("BA")});
       }},
      {"DIME", "DIME", 23, [](ScriptedServices&, const QString& c) { dime(c); }},
      {"Sintegra SP", "SINTEGRA", 1, [](ScriptedServices&, const QString& c) { sintegra(c, 1, QStringLiteral("SP")); }},
      {"Sintegra MS", "SINTEGRA", 21, [](ScriptedServices&, const QString& c) { sintegra(c, 21, QStringLiteral("MS")); }},
      {"DIEF", "DIEF", 24, [](ScriptedServices&, const QString& c) { dief(c); }},
      {"PGVAT", "", 1, [](ScriptedServices&, const QString& c) { pgvat(c); }},
  };
  return e;
}

const Escritor& escritor(const char* nome) {
  for (const Escritor& e : escritores())
    if (qstrcmp(e.Nome, nome) == 0) return e;
  throw Exception(QStringLiteral("sem escritor ") + QLatin1String(nome));
}

// CR LF, a tab and a character beyond the Basic Multilingual Plane, put before a text; in a fixed-width
// field they are three blanks and one "?".
const QString kHostil = QStringLiteral("\r\nA\tB😀C ");
const QByteArray kNoArquivo = "  A B?C ";

class CadastroRetornosTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    carregaDemo(demoFiscal);
    db_ = abreConexao().release();
    fixture::Executa(QStringLiteral("CREATE TABLE public.empresa_antes AS SELECT * FROM korva_fis.empresa"));
  }
  static void TearDownTestSuite() {
    delete db_;
    db_ = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  // The writer's run over an earlier file: what it threw and the messages it showed, one a line.
  QString roda(const Escritor& e, const QString& caminho) {
    s_.ClearMessages();
    QString desfecho;
    try {
      e.Gera(s_, caminho);
    } catch (const EAbort&) {
    } catch (const Exception& x) {
      desfecho = x.Message() + u'\n';
    }
    return desfecho + s_.MessageTexts().join(u'\n');
  }

  static TDatabase* db_;
  ScriptedServices s_;
  QTemporaryDir dir_;
};

TDatabase* CadastroRetornosTest::db_ = nullptr;

TEST_F(CadastroRetornosTest, LineBreaksTabsAndWideCharactersKeepEveryRecordAtItsWidth) {
  // The companies' names and addresses, the participants' and the notes' (name, registration, item).
  auto hostil = [](const char* coluna, int largura) {
    return QStringLiteral("%1 = left(%2 || coalesce(%1, ''), %3)").arg(QLatin1String(coluna), fixture::Texto(kHostil)).arg(largura);
  };
  fixture::Executa(
      QStringLiteral("UPDATE korva_fis.empresa SET %1, %2, %3, %4, %5, %6, %7;")
          .arg(hostil("razao_social", 100), hostil("nome_fantasia", 60), hostil("endereco", 100), hostil("bairro", 60),
               hostil("complemento", 60), hostil("cidade", 60), hostil("diretor", 60)) +
      QStringLiteral("UPDATE korva_ven.entidade SET %1, %2, %3, %4;")
          .arg(hostil("nome", 100), hostil("fantasia", 60), hostil("endereco", 100), hostil("bairro", 60)) +
      QStringLiteral("UPDATE korva_fis.v_nota_saida_icms SET %1, %2, %3; UPDATE korva_fis.v_nota_entrada_icms SET %1, %2, %3;")
          .arg(hostil("razao_social", 100), hostil("ie", 20), hostil("descricao", 200)));
  // The returns whose records carry the company's name.
  const QStringList comNome = {QStringLiteral("DMA"), QStringLiteral("DIME"), QStringLiteral("Sintegra SP"),
                               QStringLiteral("Sintegra MS"), QStringLiteral("DIEF")};
  for (const Escritor& e : escritores()) {
    if (!*e.Verificador) continue;
    SCOPED_TRACE(e.Nome);
    const QString caminho = dir_.filePath(QLatin1String(e.Nome) + QStringLiteral(".txt"));
    const QString desfecho = roda(e, caminho);
    const QByteArray a = Le(caminho);
    ASSERT_FALSE(a.isEmpty()) << desfecho.toStdString();
    const auto r = verificador::Verifica(QLatin1String(e.Verificador), a);
    EXPECT_TRUE(r.Ok()) << r.Erros.join(u'\n').toStdString();
    EXPECT_FALSE(a.contains('\t'));
    EXPECT_EQ(a.count('\n'), a.count("\r\n"));
    EXPECT_GE(a.count('\r'), a.count('\n'));
    EXPECT_EQ(a.count('\r'), a.count("\r\n") + (a.endsWith('\r') ? 1 : 0)) << "a CR of its own";
    if (comNome.contains(QLatin1String(e.Nome))) EXPECT_TRUE(a.contains(kNoArquivo)) << a.left(300).toStdString();
  }
}

// The datum missing and what each file says of it: the text of the refusal, or empty when the file
// does not require it (the run writes its file).
struct Falta {
  const char* Coluna;  // of korva_fis.empresa
  const char* Escritor;
  QString Recusa;
};

QString recusa(int empresa, const char* falta, const char* arquivo, const char* exige, const char* onde) {
  return QStringLiteral("A empresa %1 não tem %2 no seu cadastro! O arquivo %3 exige %4 do estabelecimento (%5). "
                        "Por favor, verifique!")
      .arg(empresa)
      .arg(QString::fromUtf8(falta), QLatin1String(arquivo), QString::fromUtf8(exige), QLatin1String(onde));
}

TEST_F(CadastroRetornosTest, EachWriterRefusesACompanyWithoutWhatItsFileRequires) {
  const char* semCnpj = "o CNPJ informado";
  const char* semIe = "a Inscrição Estadual informada";
  const char* semUf = "a UF informada";
  const char* semEndereco = "o Endereço informado";
  const QList<Falta> casos = {
      {"cgc", "Sintegra SP", recusa(1, semCnpj, "Sintegra", "o CNPJ", "registro 10")},
      {"inscricao_estadual", "Sintegra SP", recusa(1, semIe, "Sintegra", "a inscrição estadual", "registro 10")},
      {"uf", "Sintegra SP", recusa(1, semUf, "Sintegra", "a UF", "registro 10")},
      {"endereco", "Sintegra MS", QString()},
      {"cgc", "DIME", QString()},
      {"inscricao_estadual", "DIME", recusa(23, semIe, "DIME", "a inscrição estadual", "registro 21")},
      {"uf", "DIME", QString()},
      {"endereco", "DIME", QString()},
      {"cgc", "Nova GIA", recusa(1, semCnpj, "GIA", "o CNPJ", "registro 05")},
      {"inscricao_estadual", "Nova GIA anterior", recusa(1, semIe, "GIA", "a inscrição estadual", "registro 05")},
      {"uf", "Nova GIA", QString()},
      {"endereco", "Nova GIA", QString()},
      {"cgc", "GIA MS", QString()},
      {"inscricao_estadual", "GIA MS", recusa(21, semIe, "GIA", "a inscrição estadual", "registro 00")},
      {"endereco", "GIA MS", QString()},
      {"inscricao_estadual", "GIA MT", recusa(22, semIe, "GIA", "a inscrição estadual", "bloco GERAL")},
      {"endereco", "GIA MT", QString()},
      {"inscricao_estadual", "DMA", recusa(20, semIe, "DMA", "a inscrição estadual", "registro 01")},
      {"endereco", "DMA", QString()},
      {"cgc", "PGVAT", recusa(1, semCnpj, "PGVAT", "o CNPJ", "registro 0000")},
      {"inscricao_estadual", "PGVAT", recusa(1, semIe, "PGVAT", "a inscrição estadual", "registro 0000")},
      {"uf", "PGVAT", QString()},
      {"endereco", "PGVAT", QString()},
      {"cgc", "DIEF", dief::msg::DocumentoEmpresa(QStringLiteral("CNPJ"), 14, QString())},
      {"inscricao_estadual", "DIEF", dief::msg::DocumentoEmpresa(QStringLiteral("Inscrição Estadual"), 9, QString())},
      {"uf", "DIEF", recusa(24, semUf, "DIEF", "a UF", "registro 88-10")},
      {"endereco", "DIEF", recusa(24, semEndereco, "DIEF", "o endereço", "registro 88-10")},
  };
  const QByteArray anterior = "arquivo anterior\r\n";
  for (const Falta& c : casos) {
    const Escritor& e = escritor(c.Escritor);
    SCOPED_TRACE(std::string(c.Escritor) + " sem " + c.Coluna);
    const QString caminho = dir_.filePath(QStringLiteral("RETORNO.txt"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(anterior);
    f.close();
    fixture::Executa(QStringLiteral("UPDATE korva_fis.empresa SET %1 = NULL WHERE codigo_empresa = %2")
                         .arg(QLatin1String(c.Coluna))
                         .arg(e.Empresa));
    const QString desfecho = roda(e, caminho);
    fixture::Executa(QStringLiteral("UPDATE korva_fis.empresa e SET %1 = a.%1 FROM public.empresa_antes a "
                                    "WHERE a.codigo_empresa = e.codigo_empresa AND e.codigo_empresa = %2")
                         .arg(QLatin1String(c.Coluna))
                         .arg(e.Empresa));
    if (c.Recusa.isEmpty()) {
      EXPECT_NE(Le(caminho), anterior) << "no file: " << desfecho.toStdString();
      EXPECT_FALSE(desfecho.contains(QStringLiteral("no seu cadastro"))) << desfecho.toStdString();
    } else {
      EXPECT_TRUE(desfecho.contains(c.Recusa)) << desfecho.toStdString();
      EXPECT_EQ(Le(caminho), anterior);
      EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("RETORNO")),
                QStringList{QStringLiteral("RETORNO.txt")})
          << "something else was left beside the file";
    }
  }
}

} // namespace
