// The EFD tab of the ledger window: the checks of "G&erar Arquivo" with their texts, the dispatch by
// layout code, the stamps and the stored file after a complete run only (and only while the path
// holds that run's bytes), the path button and the block K options.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "Apuracao.h"
#include "fiscal/efd_icms_ipi/engine/EfdRun.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/Layout018.h"
#include "fiscal/efd_icms_ipi/layouts_010_013/U_ExportacaoEFD218.h"
#include "fiscal/efd_icms_ipi/layouts_010_013/U_ExportacaoEFD219.h"
#include "fiscal/efd_icms_ipi/layouts_010_013/U_ExportacaoEFD221.h"
#include "fiscal/efd_icms_ipi/layouts_010_013/U_ExportacaoEFD301.h"
#include "fiscal/efd_icms_ipi/layouts_014_016/U_ExportacaoEFD303.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/U_ExportacaoEFD312.h"
#include "fiscal/efd_icms_ipi/layouts_017_018/U_ExportacaoEFD316.h"

using namespace apuracao;

namespace {

const QString kNotasInconsistentes = QStringLiteral(
    "Não é possível gerar o arquivo EFD. O período possui Notas \"Em Digitação\" e \"Em Processamento\" ! "
    "Favor verificar as notas com problema, apurar e tentar novamente!");
const QString kContingencia =
    QStringLiteral("Encontramos notas em Contingência no período não autorizadas! Deseja continuar? ");
const QString kPeriodoAberto = QStringLiteral(
    "Atenção! Para gerar o Arquivo EFD é necessário que a Apuração ICMS para este período esteja Fechada! "
    "Por favor, verifique! ");
const QString kOrdensAbertas = QStringLiteral(
    "Atenção! Para gerar o Arquivo EFD com a opção \"Gera Bloco K\" ativo é necessário que as Ordens de "
    "Produção do Período da Apuração estejam Fechadas!\r OPs: ");
const QString kSemEscritorio = QStringLiteral(
    "Atenção! Na versão 007 do EFD é obrigatório informar o email do contador e por isso tem que ser "
    "preechido o campo \"Escritório Contabilidade\" na aba \"Parâmetros\"! Por favor, reabra a apuração e "
    "verifique! ");
const QString kSemEmail = QStringLiteral(
    "Atenção! Na versão 007 do EFD é obrigatório informar o email do contador! Por favor, verifique o "
    "cadastro de entidade do contador informado nos Parâmetros! ");
const QString kSemEmpresa = QStringLiteral("É necessário informar a empresa!");
const QString kSemArquivo = QStringLiteral("Por favor especifique o arquivo antes de continuar.");
const QString kLedger = QStringLiteral("TF_ApuracaoIcmsIPIDetalhe:F_ApuracaoIcmsIPIDetalhe");
const QString kEscritor = QStringLiteral("TF_ExportacaoEFD316:F_ExportacaoEFD316");
const QString kArquivoAlterado = QStringLiteral(
    "O arquivo \"%1\" não é mais o que esta geração gravou: ele foi alterado, substituído ou removido depois "
    "de gerado. O arquivo não foi guardado na apuração e a geração não foi registrada. Por favor, gere o "
    "arquivo novamente!");
const QByteArray kArquivoAntigo = "arquivo de uma geração anterior\r\n";

// A production line of a company and a production plan of the line.
void CriaLinha(int id, int empresa, int diasProducao) {
  korva::test::psql(QStringLiteral("INSERT INTO korva_pcp.linha_producao (id_linha_producao, codigo_empresa, "
                                   "dias_producao) VALUES (%1, %2, %3)")
                        .arg(id)
                        .arg(empresa)
                        .arg(diasProducao));
}

void CriaOrdem(int id, int linha, const QDate& programacao, const QString& situacao = QStringLiteral("A"),
               bool fechada = false) {
  korva::test::psql(QStringLiteral("INSERT INTO korva_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, "
                                   "data_programacao, situacao, data_fechamento) VALUES (%1, %2, %3, %4, %5)")
                        .arg(id)
                        .arg(linha)
                        .arg(Data(programacao), Texto(situacao),
                             fechada ? QStringLiteral("'2024-04-01 08:00:00'") : QStringLiteral("NULL")));
}

// An accounting office entity (an active supplier) with that e-mail (null: none).
void CriaEscritorio(int id, const QString& email) {
  fixture::entidade({.Id = id,
                     .Codigo = id,
                     .Nome = QStringLiteral("Escritório Contábil Exemplo Ltda"),
                     .Fornecedor = QStringLiteral("A")});
  korva::test::psql(QStringLiteral("UPDATE korva_ven.entidade SET email = %1 WHERE id_entidade = %2")
                        .arg(Texto(email))
                        .arg(id));
}

// An outgoing note of the period in that situation and emission form.
void CriaNotaPendente(int nota, const QDate& emissao, const QString& situacao, const QString& forma) {
  fixture::nota({.Id = nota,
                 .Empresa = 1,
                 .Documento = QString::number(nota),
                 .Emissao = emissao,
                 .Uf = QStringLiteral("SP"),
                 .Itens = {ItemNota{}}});
  korva::test::psql(QStringLiteral("UPDATE korva_fis.v_nota_saida_icms SET situacao_nfe = %1, forma_emissao = %2 "
                                   "WHERE id_nota_fiscal = %3")
                        .arg(Texto(situacao), Texto(forma))
                        .arg(nota));
}

QByteArray Le(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Escreve(const QString& caminho, const QByteArray& bytes) {
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

class LancadorEfdTeste : public ApuracaoTeste {
protected:
  void SetUp() override {
    korva::test::psql(
        "DELETE FROM korva_fis.configuracao_exercicio;"
        "DELETE FROM korva_pcp.tabela_pcp;"
        "DELETE FROM korva_pcp.linha_producao;"
        "DELETE FROM korva_fis.versao_layout WHERE versao = '019';");
    ApuracaoTeste::SetUp();
    ASSERT_TRUE(dir.isValid());
    fixture::empresa(Empresa{.CidadeCep = 0});
    // What register 0000 needs of the company and the exercise that covers 2024.
    korva::test::psql(
        "INSERT INTO korva_fin.cidade (codigo_cidade, nome, uf, codigo_ibge) VALUES (3550308, 'São Paulo', 'SP', "
        "3550308) ON CONFLICT DO NOTHING;"
        "INSERT INTO korva_fin.cep (cep, codigo_cidade) VALUES ('01310100', 3550308) ON CONFLICT DO NOTHING;"
        "UPDATE korva_fis.empresa SET nome_fantasia = 'Korva Demo', cep = '01310-100', endereco = 'Avenida Paulista', "
        "numero = '1000', bairro = 'Bela Vista', email = 'fiscal@korva.example' WHERE codigo_empresa = 1;"
        "INSERT INTO korva_fis.configuracao_exercicio (codigo_empresa, data_inicio, data_final, contador_nome) "
        "VALUES (1, '2024-01-01', '2024-12-31', 'Maria Contadora da Silva');");
    Relogio(QStringLiteral("2024-04-20 15:30:00"));
  }

  static Periodo Mes(int id, int ano, int mes, bool fechado = true) {
    return Periodo{.Id = id, .Inicio = {ano, mes, 1}, .Fechado = fechado, .DevolucaoDebito = 0, .DevolucaoCredito = 0};
  }

  QString Caminho(const QString& nome = QStringLiteral("EFD-03.txt")) const { return dir.filePath(nome); }

  // Opens the ledger on the period, types `caminho` into the path box and presses "G&erar Arquivo";
  // `escritor` drives the writer window when one is shown. True when the press ended in a silent abort.
  bool Gera(int id, const QString& caminho, ScriptedServices::ModalScript escritor = {}) {
    bool abortou = false;
    Vai(id);
    Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
      f->EdtSalvarEmEFD->SetText(caminho);
      s->ClearMessages();
      if (escritor) s->ExpectModal(escritor);
      try {
        f->SpeedButton10Click(f->SpeedButton10);
      } catch (const EAbort&) {
        abortou = true;
      }
      estado = f->Lista()->MainTable->State();
    });
    QCoreApplication::processEvents();
    return abortou;
  }

  // The stamps and the stored file of the period, as the database holds them.
  static QString Geracao(int id) {
    return Executa(
        QStringLiteral("SELECT coalesce(usuario_geracao_efd, '-') || ' ' || coalesce(data_geracao_efd::text, "
                       "'-') || ' ' || coalesce(encode(arquivo_efd_fiscal, 'hex'), '-') "
                       "FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = %1")
            .arg(id));
  }
  static QString NadaGerado() { return QStringLiteral("- - -"); }
  // The stamps and stored file of a complete run that wrote `arquivo`.
  static QString Gerado(const QByteArray& arquivo) {
    return korva::test::superUser() + QStringLiteral(" 2024-04-20 15:30:00 ") + QString::fromLatin1(arquivo.toHex());
  }

  QTemporaryDir dir;
  TDataSetState estado = dsInactive;
};

// Every check before the dispatch: its text, its box, and nothing created, saved, stamped or stored.
TEST_F(LancadorEfdTeste, VerificacoesDoPeriodoRecusamAntesDeGerar) {
  CriaEscritorio(600, QString());
  CriaEscritorio(601, QStringLiteral("   "));
  struct Caso {
    const char* Nome;
    Periodo P;
    std::function<void()> Prepara;
    QList<TModalResult> Respostas;
    QStringList Mensagens;
    TMsgDlgType Tipo;  // of the last message
    TMsgDlgButtons Botoes;
    bool Aborta;
  };
  Periodo semEmail = Mes(6, 2013, 6);
  semEmail.Escritorio = 600;
  Periodo emailEmBranco = Mes(7, 2013, 7);
  emailEmBranco.Escritorio = 601;
  const Caso casos[] = {
      {"nota em digitação num período fechado", Mes(1, 2024, 1),
       [] { CriaNotaPendente(1, {2024, 1, 10}, QStringLiteral("D"), QStringLiteral("Normal")); }, {},
       {kNotasInconsistentes}, mtInformation, mbOK, false},
      {"nota em processamento", Mes(2, 2024, 2),
       [] { CriaNotaPendente(2, {2024, 2, 10}, QStringLiteral("P"), QStringLiteral("Normal")); }, {},
       {kNotasInconsistentes}, mtInformation, mbOK, false},
      {"contingência, resposta Não", Mes(3, 2024, 3),
       [] { CriaNotaPendente(3, {2024, 3, 10}, QStringLiteral("D"), QStringLiteral("SCAN")); }, {mrNo},
       {kContingencia}, mtConfirmation, mbYes | mbNo, true},
      {"contingência, resposta Sim, período aberto", Mes(4, 2024, 4, false),
       [] { CriaNotaPendente(4, {2024, 4, 10}, QStringLiteral("P"), QStringLiteral("DPEC")); }, {mrYes},
       {kContingencia, kPeriodoAberto}, mtInformation, mbOK, true},
      {"período aberto de layout 007", Mes(5, 2013, 5, false), {}, {}, {kPeriodoAberto}, mtInformation, mbOK, true},
      {"007 sem escritório", Mes(8, 2013, 8), {}, {}, {kSemEscritorio}, mtInformation, mbOK, true},
      {"007 com escritório sem e-mail", semEmail, {}, {}, {kSemEmail}, mtInformation, mbOK, true},
      {"007 com e-mail em branco", emailEmBranco, {}, {}, {kSemEmail}, mtInformation, mbOK, true},
  };
  for (const Caso& c : casos) {
    fixture::periodo(c.P);
    if (c.Prepara) c.Prepara();
  }
  Escreve(Caminho(), kArquivoAntigo);
  AbreLista();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nome);
    for (TModalResult r : c.Respostas) s->Answer(r);
    const qsizetype janelas = s->ModalWindows().size();
    EXPECT_EQ(Gera(c.P.Id, Caminho()), c.Aborta);
    EXPECT_EQ(s->MessageTexts(), c.Mensagens);
    EXPECT_EQ(s->LastMessage().Type, c.Tipo);
    EXPECT_EQ(s->LastMessage().Buttons, c.Botoes);
    EXPECT_EQ(s->PendingAnswers(), 0);
    EXPECT_EQ(s->ModalWindows().mid(janelas), QStringList{kLedger});
    EXPECT_EQ(Geracao(c.P.Id), NadaGerado());
  }
  EXPECT_EQ(Le(Caminho()), kArquivoAntigo);
}

// Block K of a past period: the open production orders of the company group, ten of them and then
// " e mais ..." when there are more.
TEST_F(LancadorEfdTeste, BlocoKListaAsOrdensAbertas) {
  Periodo p = Mes(10, 2024, 3);
  p.GeraBlocoK = 1;
  fixture::periodo(p);
  fixture::empresa(Empresa{.Codigo = 2,
                           .Cgc = QStringLiteral(" 47318295000102 "),
                           .Inscricao = QStringLiteral("536182070017 "),
                           .CidadeCep = 0});
  fixture::empresa(Empresa{.Codigo = 3, .Inscricao = QStringLiteral("111111111111"), .CidadeCep = 0});
  CriaLinha(1, 1, 2);
  CriaLinha(2, 2, 0);   // another company of the group
  CriaLinha(3, 3, 0);   // another group
  CriaLinha(4, 1, 15);  // due on the server's day
  CriaLinha(5, 1, 30);  // due later
  QStringList ordens;
  for (int i = 1; i <= 10; ++i) {
    CriaOrdem(i, i % 2 ? 1 : 2, {2024, 3, i});
    ordens << QStringLiteral("%1-%2/03/2024").arg(i).arg(i, 2, 10, QChar(u'0'));
  }
  CriaOrdem(50, 1, {2024, 3, 12}, QStringLiteral("C"));
  CriaOrdem(51, 1, {2024, 3, 12}, QStringLiteral("A"), true);
  CriaOrdem(52, 1, {2024, 2, 29});
  CriaOrdem(53, 1, {2024, 4, 1});
  CriaOrdem(54, 3, {2024, 3, 12});
  CriaOrdem(55, 4, {2024, 3, 31});
  CriaOrdem(56, 5, {2024, 3, 20});
  Relogio(QStringLiteral("2024-04-15 09:00:00"));
  AbreLista();

  EXPECT_TRUE(Gera(10, Caminho()));
  EXPECT_EQ(s->MessageTexts(), QStringList{kOrdensAbertas + ordens.join(QStringLiteral(", "))});
  EXPECT_EQ(s->LastMessage().Type, mtError);
  EXPECT_EQ(s->LastMessage().Buttons, mbOK);

  CriaOrdem(11, 1, {2024, 3, 11});
  EXPECT_TRUE(Gera(10, Caminho()));
  EXPECT_EQ(s->MessageTexts(), QStringList{kOrdensAbertas + ordens.join(QStringLiteral(", ")) +
                                           QStringLiteral(" e mais ...")});
  EXPECT_EQ(Geracao(10), NadaGerado());
}

// No order check while the period has not ended on the server's day, nor without block K: the press
// goes on to the dispatcher, which refuses the blank path.
TEST_F(LancadorEfdTeste, BlocoKSoVerificaPeriodoEncerradoComBlocoK) {
  CriaLinha(1, 1, 0);
  for (int i = 1; i <= 11; ++i) CriaOrdem(i, 1, {2024, 3, i});
  struct Caso {
    const char* Relogio;
    int GeraBlocoK;
    bool Verifica;  // the order check runs (and refuses)
  };
  const Caso casos[] = {
      {"2024-04-01 00:00:00", 1, true},
      {"2024-03-31 23:59:59", 1, false},
      {"2024-04-20 10:00:00", 0, false},
  };
  fixture::periodo(Mes(10, 2024, 3));
  AbreLista();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Relogio);
    korva::test::psql(QStringLiteral("UPDATE korva_fis.apuracao_icms SET gera_bloco_k = %1").arg(c.GeraBlocoK));
    lista->MainTable->Close();
    lista->MainTable->Open();
    Relogio(QLatin1String(c.Relogio));
    EXPECT_EQ(Gera(10, QStringLiteral("   ")), c.Verifica);
    const QStringList textos = s->MessageTexts();
    ASSERT_EQ(textos.size(), 1);
    if (c.Verifica)
      EXPECT_TRUE(textos.first().startsWith(kOrdensAbertas + QStringLiteral("1-01/03/2024, 2-02/03/2024")));
    else
      EXPECT_EQ(textos.first(), kSemArquivo);
    EXPECT_EQ(Geracao(10), NadaGerado());
  }
}

// Layout 007 with the office's e-mail passes its check; the layout has no writer here, so nothing is
// shown, stamped or stored.
TEST_F(LancadorEfdTeste, Layout007ComEmailDoEscritorioSegue) {
  CriaEscritorio(600, QStringLiteral(" contato@escritorio.example "));
  Periodo p = Mes(12, 2013, 5);
  p.Escritorio = 600;
  fixture::periodo(p);
  Escreve(Caminho(), kArquivoAntigo);
  AbreLista();
  EXPECT_FALSE(Gera(12, QStringLiteral(" ")));
  EXPECT_EQ(s->MessageTexts(), QStringList{kSemArquivo});
  EXPECT_FALSE(Gera(12, Caminho()));
  EXPECT_TRUE(s->MessageTexts().isEmpty());
  EXPECT_EQ(s->ModalWindows(), (QStringList{kLedger, kLedger}));
  EXPECT_EQ(Geracao(12), NadaGerado());
  EXPECT_EQ(Le(Caminho()), kArquivoAntigo);
}

// Layout 018: the writer gets the period, is shown modally, writes the file; then the row is
// stamped, holds the file's bytes, is saved and is in edit state again; the writer is released.
TEST_F(LancadorEfdTeste, Layout018GeraCarimbaEGuardaOArquivo) {
  korva::test::psql(
      "UPDATE korva_fis.empresa SET gera_bloco_1010_efd_fiscal = 1 WHERE codigo_empresa = 1;"
      "INSERT INTO korva_fis.conta_contabil (codigo_empresa, classificacao, conta, descricao, codigo_conta_contabil) "
      "VALUES (1, '1.1.4.01', '11401', 'Estoque de Mercadorias', 246) ON CONFLICT DO NOTHING;");
  fixture::periodo(Mes(20, 2024, 3));
  korva::test::psql("UPDATE korva_fis.apuracao_icms SET codigo_conta_contabil = 246 WHERE id_apuracao_icms = 20");
  Escreve(Caminho(), kArquivoAntigo);
  AbreLista();

  bool gerado = false;
  QString crcNoBanco;
  Vai(20);
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
    // A pending change of the row is saved before the writer runs.
    f->Lista()->MainTable->FieldByName(QStringLiteral("CRC_CONTADOR"))->SetAsString(QStringLiteral("SP-999999/O-1"));
    f->EdtSalvarEmEFD->SetText(QStringLiteral(" ") + Caminho() + QStringLiteral(" "));
    s->ExpectModal([&](TForm* w) {
      auto* e = static_cast<TF_ExportacaoEFD316*>(w);
      EXPECT_EQ(F_ExportacaoEFD316.data(), e);
      EXPECT_EQ(e->Owner(), static_cast<QObject*>(Application));
      EXPECT_EQ(e->CodigoEmpresa(), 1);
      EXPECT_EQ(e->IdApuracaoIcms(), 20);
      EXPECT_EQ(e->GeraBloco1010(), 1);
      EXPECT_EQ(e->DataInicial(), QDate(2024, 3, 1));
      EXPECT_EQ(e->DataFinal(), QDate(2024, 3, 31));
      EXPECT_EQ(e->CaminhoArquivo(), Caminho());
      EXPECT_EQ(e->ContaContabil().toInt(), 246);
      EXPECT_EQ(e->Inventario->DBEdtConta->Text(), QStringLiteral("11401"));
      crcNoBanco = Executa("SELECT crc_contador FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 20");
      EXPECT_FALSE(e->ArquivoGerado());
      ClickControl(w, QStringLiteral("B_Imprime"));
      gerado = e->ArquivoGerado();
    });
    f->SpeedButton10Click(f->SpeedButton10);
    EXPECT_EQ(f->Lista()->MainTable->State(), dsEdit);
    EXPECT_EQ(f->Lista()->MainTable->FieldByName(QStringLiteral("USUARIO_GERACAO_EFD"))->AsString(),
              korva::test::superUser());
  });
  QCoreApplication::processEvents();

  EXPECT_TRUE(gerado);
  EXPECT_EQ(crcNoBanco, QStringLiteral("SP-999999/O-1"));
  EXPECT_EQ(s->ModalWindows(), (QStringList{kLedger, kEscritor}));
  EXPECT_EQ(s->MessageTexts(), QStringList{korva::efd::msg::Concluido});
  EXPECT_TRUE(F_ExportacaoEFD316.isNull());
  const QByteArray arquivo = Le(Caminho());
  EXPECT_TRUE(arquivo.startsWith("|0000|018|0|01032024|31032024|")) << arquivo.left(80).toStdString();
  EXPECT_EQ(Geracao(20), korva::test::superUser() + QStringLiteral(" 2024-04-20 15:30:00 ") +
                             QString::fromLatin1(arquivo.toHex()));
  EXPECT_EQ(Executa("SELECT codigo_conta_contabil || ' ' || crc_contador FROM korva_fis.apuracao_icms "
                    "WHERE id_apuracao_icms = 20"),
            QStringLiteral("246 SP-999999/O-1"));
}

// Layout 017: its own writer window, with the same period data, stamps and stored file as 018; its
// file carries COD_VER "017".
TEST_F(LancadorEfdTeste, Layout017AbreOEscritor312) {
  fixture::periodo(Mes(25, 2023, 12));
  korva::test::psql("INSERT INTO korva_fis.configuracao_exercicio (codigo_empresa, data_inicio, data_final, contador_nome) "
                    "VALUES (1, '2023-01-01', '2023-12-31', 'Maria Contadora da Silva')");
  AbreLista();
  Vai(25);
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
    f->EdtSalvarEmEFD->SetText(Caminho());
    s->ExpectModal([&](TForm* w) {
      auto* e = dynamic_cast<TF_ExportacaoEFD312*>(w);
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(F_ExportacaoEFD312.data(), e);
      EXPECT_EQ(e->Caption(), QStringLiteral("Escrituração Fiscal Digital - V. 3.1.2"));
      EXPECT_EQ(e->IdApuracaoIcms(), 25);
      EXPECT_EQ(e->DataInicial(), QDate(2023, 12, 1));
      ClickControl(w, QStringLiteral("B_Imprime"));
    });
    f->SpeedButton10Click(f->SpeedButton10);
  });
  QCoreApplication::processEvents();
  EXPECT_EQ(s->ModalWindows(), (QStringList{kLedger, QStringLiteral("TF_ExportacaoEFD312:F_ExportacaoEFD312")}));
  EXPECT_TRUE(F_ExportacaoEFD312.isNull());
  const QByteArray arquivo = Le(Caminho());
  EXPECT_TRUE(arquivo.startsWith("|0000|017|0|01122023|31122023|")) << arquivo.left(80).toStdString();
  EXPECT_EQ(Geracao(25), korva::test::superUser() + QStringLiteral(" 2024-04-20 15:30:00 ") +
                             QString::fromLatin1(arquivo.toHex()));
}

// Layouts 014 to 010: each row opens its layout's window with its class name and caption and the
// period's data; a complete run is stamped and stored with its bytes, while a run refused by the
// exercise check leaves the previous file at the path, no temporary file, and neither stamp nor stored
// file. The window is released after each.
TEST_F(LancadorEfdTeste, Layouts014a010AbremSeusEscritores) {
  struct Leiaute {
    int Id;
    int Ano;
    const char* Classe;
    const char* Titulo;
    const char* Registro0000;
    std::function<QObject*()> Global;
  };
  const Leiaute leiautes[] = {
      {40, 2020, "TF_ExportacaoEFD303", "Escrituração Fiscal Digital - V. 3.0.3", "|0000|014|0|01122020|31122020|",
       [] { return static_cast<QObject*>(F_ExportacaoEFD303.data()); }},
      {41, 2019, "TF_ExportacaoEFD301", "Escrituração Fiscal Digital - V. 3.0.1", "|0000|013|0|01122019|31122019|",
       [] { return static_cast<QObject*>(F_ExportacaoEFD301.data()); }},
      {42, 2018, "TF_ExportacaoEFD221", "Escrituração Fiscal Digital - V. 2.0.21", "|0000|012|0|01122018|31122018|",
       [] { return static_cast<QObject*>(F_ExportacaoEFD221.data()); }},
      {43, 2017, "TF_ExportacaoEFD219", "Escrituração Fiscal Digital - V. 2.0.19", "|0000|011|0|01122017|31122017|",
       [] { return static_cast<QObject*>(F_ExportacaoEFD219.data()); }},
      {44, 2016, "TF_ExportacaoEFD218", "Escrituração Fiscal Digital - V. 2.0.18", "|0000|010|0|01122016|31122016|",
       [] { return static_cast<QObject*>(F_ExportacaoEFD218.data()); }},
  };
  for (const Leiaute& l : leiautes) {
    Periodo p = Mes(l.Id, l.Ano, 12);
    p.Classificacao = QStringLiteral("00");
    fixture::periodo(p);
  }
  AbreLista();
  for (const Leiaute& l : leiautes) {
    const auto exercicio = [&] {
      korva::test::psql(QStringLiteral("DELETE FROM korva_fis.configuracao_exercicio;"
                                       "INSERT INTO korva_fis.configuracao_exercicio (codigo_empresa, data_inicio, "
                                       "data_final) VALUES (1, '%1-01-01', '%1-12-31');")
                            .arg(l.Ano));
    };
    const QString classe = QLatin1String(l.Classe);
    for (const bool semExercicio : {true, false}) {
      SCOPED_TRACE(testing::Message() << l.Classe << (semExercicio ? " sem configuração do exercício" : " completa"));
      exercicio();
      Escreve(Caminho(), kArquivoAntigo);
      bool gerado = true;
      EXPECT_FALSE(Gera(l.Id, Caminho(), [&](TForm* w) {
        auto* e = dynamic_cast<TF_ExportacaoEFDBase*>(w);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(l.Global(), static_cast<QObject*>(e));
        EXPECT_EQ(e->ClassName(), classe);
        EXPECT_EQ(e->Caption(), QString::fromUtf8(l.Titulo));
        EXPECT_EQ(e->IdApuracaoIcms(), l.Id);
        EXPECT_EQ(e->DataFinal(), QDate(l.Ano, 12, 31));
        if (semExercicio) korva::test::psql("DELETE FROM korva_fis.configuracao_exercicio");
        ClickControl(w, QStringLiteral("B_Imprime"));
        gerado = e->ArquivoGerado();
      }));
      EXPECT_EQ(s->ModalWindows().mid(s->ModalWindows().size() - 2),
                (QStringList{kLedger, classe + QStringLiteral(":") + classe.mid(1)}));
      EXPECT_EQ(l.Global(), nullptr);
      EXPECT_EQ(gerado, !semExercicio);
      const QByteArray arquivo = Le(Caminho());
      if (semExercicio) {
        EXPECT_EQ(arquivo, kArquivoAntigo);
        EXPECT_EQ(Geracao(l.Id), NadaGerado());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("EFD-03.txt")});
      } else {
        EXPECT_TRUE(arquivo.startsWith(l.Registro0000)) << arquivo.left(80).toStdString();
        EXPECT_EQ(Geracao(l.Id), Gerado(arquivo));
        korva::test::psql(QStringLiteral("UPDATE korva_fis.apuracao_icms SET usuario_geracao_efd = NULL, "
                                         "data_geracao_efd = NULL, arquivo_efd_fiscal = NULL WHERE "
                                         "id_apuracao_icms = %1")
                              .arg(l.Id));
      }
    }
  }
}

// A writer run that does not complete stamps and stores nothing, even with a complete file of an
// earlier run at the path.
TEST_F(LancadorEfdTeste, ExecucaoSemArquivoNaoCarimbaNemGuarda) {
  struct Caso {
    const char* Nome;
    QString Caminho;
    std::function<void(TForm*)> Escritor;
    QByteArray Antes;   // what is at the path before (null: nothing)
    bool MantemAntigo;  // the path still holds what was there before
  };
  const auto clica = [](TForm* w) { ClickControl(w, QStringLiteral("B_Imprime")); };
  const auto semExercicio = [clica](TForm* w) {
    korva::test::psql("DELETE FROM korva_fis.configuracao_exercicio");
    clica(w);
  };
  const Caso casos[] = {
      {"sem configuração do exercício", Caminho(), semExercicio, kArquivoAntigo, true},
      {"pasta inexistente", dir.filePath(QStringLiteral("nao/existe/EFD-03.txt")), clica, QByteArray(), true},
      {"escritor fechado sem gerar", Caminho(), [](TForm*) {}, kArquivoAntigo, true},
      {"a primeira geração vale, a segunda falha", Caminho(),
       [clica](TForm* w) {
         clica(w);
         EXPECT_TRUE(static_cast<TF_ExportacaoEFD316*>(w)->ArquivoGerado());
         korva::test::psql("DELETE FROM korva_fis.configuracao_exercicio");
         clica(w);
         EXPECT_FALSE(static_cast<TF_ExportacaoEFD316*>(w)->ArquivoGerado());
       },
       kArquivoAntigo, false},
  };
  fixture::periodo(Mes(30, 2024, 3));
  AbreLista();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nome);
    korva::test::psql("DELETE FROM korva_fis.configuracao_exercicio;"
                      "INSERT INTO korva_fis.configuracao_exercicio (codigo_empresa, data_inicio, data_final) "
                      "VALUES (1, '2024-01-01', '2024-12-31');");
    if (!c.Antes.isNull()) Escreve(c.Caminho, c.Antes);
    const qsizetype janelas = s->ModalWindows().size();
    EXPECT_FALSE(Gera(30, c.Caminho, c.Escritor));
    EXPECT_EQ(s->ModalWindows().mid(janelas), (QStringList{kLedger, kEscritor}));
    EXPECT_EQ(estado, dsEdit);
    EXPECT_EQ(Geracao(30), NadaGerado());
    if (c.MantemAntigo) EXPECT_EQ(Le(c.Caminho), c.Antes);
    else EXPECT_TRUE(Le(c.Caminho).startsWith("|0000|018|"));
  }
  // No temporary file of a failed run is left behind.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("EFD-03.txt")});
}

// Two periods written to one path ("EFD-12.txt" is every company's December name): each row holds the
// bytes of its own run. When the April run writes the path after the March writer has closed its file
// and before the March store, March stores and stamps nothing and says why; April stores its own.
TEST_F(LancadorEfdTeste, DuasGeracoesNoMesmoCaminhoGuardamCadaUmaOSeuArquivo) {
  fixture::periodo(Mes(20, 2024, 3));
  fixture::periodo(Mes(21, 2024, 4));
  AbreLista();
  const auto clica = [](TForm* w) { ClickControl(w, QStringLiteral("B_Imprime")); };

  EXPECT_FALSE(Gera(20, Caminho(), clica));
  const QByteArray marco = Le(Caminho());
  ASSERT_TRUE(marco.startsWith("|0000|018|0|01032024|31032024|"));
  EXPECT_FALSE(Gera(21, Caminho(), clica));
  const QByteArray abril = Le(Caminho());
  ASSERT_TRUE(abril.startsWith("|0000|018|0|01042024|30042024|"));
  EXPECT_EQ(Geracao(20), Gerado(marco));
  EXPECT_EQ(Geracao(21), Gerado(abril));

  korva::test::psql("UPDATE korva_fis.apuracao_icms SET usuario_geracao_efd = NULL, data_geracao_efd = NULL, "
                    "arquivo_efd_fiscal = NULL");
  lista->MainTable->Close();
  lista->MainTable->Open();
  EXPECT_FALSE(Gera(20, Caminho(), [&](TForm* w) {
    clica(w);
    // April's run, between March's writer and March's store.
    korva::efd::EfdParams p;
    p.CodigoEmpresa = 1;
    p.IdApuracao = 21;
    p.DataInicial = {2024, 4, 1};
    p.DataFinal = {2024, 4, 30};
    p.CaminhoArquivo = Caminho();
    korva::efd::EfdRun(korva::efd::Layout018(), p).Execute();
  }));
  EXPECT_EQ(s->MessageTexts(),
            (QStringList{korva::efd::msg::Concluido, korva::efd::msg::Concluido, kArquivoAlterado.arg(Caminho())}));
  EXPECT_EQ(s->LastMessage().Type, mtWarning);
  EXPECT_EQ(estado, dsEdit);
  EXPECT_EQ(Geracao(20), NadaGerado());
  EXPECT_EQ(Le(Caminho()), abril);

  EXPECT_FALSE(Gera(21, Caminho(), clica));
  EXPECT_EQ(Geracao(21), Gerado(abril));
  EXPECT_EQ(Geracao(20), NadaGerado());
}

// A file changed, replaced or removed between the writer's run and the store: nothing stored, nothing
// stamped, the message, and the path left as it is.
TEST_F(LancadorEfdTeste, ArquivoAlteradoAntesDeGuardarNaoGuardaNada) {
  struct Caso {
    const char* Nome;
    // Changes the file the writer produced; what the path then holds (null: nothing).
    std::function<QByteArray(const QString& caminho, const QByteArray& gerado)> Altera;
  };
  const Caso casos[] = {
      {"alterado no lugar",
       [](const QString& c, const QByteArray& gerado) {
         QFile f(c);
         EXPECT_TRUE(f.open(QIODevice::Append));
         f.write("|9999|1|\r\n");
         return gerado + "|9999|1|\r\n";
       }},
      {"substituído por outro arquivo",
       [this](const QString& c, const QByteArray&) {
         const QString outro = Caminho(QStringLiteral("outro.txt"));
         Escreve(outro, kArquivoAntigo);
         EXPECT_EQ(std::rename(QFile::encodeName(outro).constData(), QFile::encodeName(c).constData()), 0);
         return kArquivoAntigo;
       }},
      {"removido",
       [](const QString& c, const QByteArray&) {
         EXPECT_TRUE(QFile::remove(c));
         return QByteArray();
       }},
  };
  fixture::periodo(Mes(20, 2024, 3));
  AbreLista();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nome);
    QByteArray gerado, fica;
    EXPECT_FALSE(Gera(20, Caminho(), [&](TForm* w) {
      ClickControl(w, QStringLiteral("B_Imprime"));
      gerado = Le(Caminho());
      fica = c.Altera(Caminho(), gerado);
    }));
    EXPECT_TRUE(gerado.startsWith("|0000|018|"));
    EXPECT_EQ(s->MessageTexts(), (QStringList{korva::efd::msg::Concluido, kArquivoAlterado.arg(Caminho())}));
    EXPECT_EQ(estado, dsEdit);
    EXPECT_EQ(Geracao(20), NadaGerado());
    if (fica.isNull()) EXPECT_FALSE(QFile::exists(Caminho()));
    else EXPECT_EQ(Le(Caminho()), fica);
  }
}

// Layout codes without a writer here, or unknown: no window, no stamp, no stored file, also with a
// file at the path.
TEST_F(LancadorEfdTeste, LayoutSemEscritorNaoMostraNemGuarda) {
  korva::test::psql("INSERT INTO korva_fis.versao_layout (tipo_arquivo, data_inicio, versao) "
                    "VALUES ('EFD', '2030-01-01', '019')");
  struct Caso {
    Periodo P;
    QString Versao;
  };
  const Caso casos[] = {{Mes(40, 2022, 3), QStringLiteral("016")},
                        {Mes(41, 2015, 3), QStringLiteral("009")},
                        {Mes(42, 2008, 3), QString()},
                        {Mes(43, 2030, 3), QStringLiteral("019")}};
  for (const Caso &c : casos)
    fixture::periodo(c.P);
  Escreve(Caminho(), kArquivoAntigo);
  AbreLista();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.P.Id);
    Vai(c.P.Id);
    EXPECT_EQ(lista->MainTable->FieldByName(QStringLiteral("VERSAO_EFD"))->AsString(), c.Versao);
    const qsizetype janelas = s->ModalWindows().size();
    EXPECT_FALSE(Gera(c.P.Id, Caminho()));
    EXPECT_TRUE(s->MessageTexts().isEmpty());
    EXPECT_EQ(s->ModalWindows().mid(janelas), QStringList{kLedger});
    EXPECT_EQ(estado, dsEdit);
    EXPECT_EQ(Geracao(c.P.Id), NadaGerado());
  }
  EXPECT_EQ(Le(Caminho()), kArquivoAntigo);
}

// The dispatcher refuses a company code not above 0 and a blank path before it creates anything.
TEST_F(LancadorEfdTeste, DespachanteRecusaEmpresaECaminho) {
  fixture::periodo(Mes(50, 2024, 3));
  Escreve(Caminho(), kArquivoAntigo);
  struct Caso {
    int Empresa;
    QString Caminho;
    QString Mensagem;
    TMsgDlgType Tipo;
  };
  const Caso casos[] = {
      {0, Caminho(), kSemEmpresa, mtWarning},
      {-1, Caminho(), kSemEmpresa, mtWarning},
      {0, QString(), kSemEmpresa, mtWarning},
      {1, QString(), kSemArquivo, mtInformation},
      {1, QStringLiteral(" \t "), kSemArquivo, mtInformation},
  };
  AbreLista();
  Vai(50);
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.Empresa);
      s->ClearMessages();
      EXPECT_FALSE(f->GerenciarExportacaoEFD(50, c.Empresa, 0, {2024, 3, 1}, {2024, 3, 31}, QStringLiteral("018"),
                                             c.Caminho));
      EXPECT_EQ(s->MessageTexts(), QStringList{c.Mensagem});
      EXPECT_EQ(s->LastMessage().Type, c.Tipo);
    }
  });
  EXPECT_EQ(s->ModalWindows(), QStringList{kLedger});
  EXPECT_EQ(Geracao(50), NadaGerado());
}

// The path button proposes EFD-<month>.txt and keeps the box as it was on cancel.
TEST_F(LancadorEfdTeste, BotaoDoCaminhoPropoeONomeDoMes) {
  fixture::periodo(Mes(60, 2024, 3));
  AbreLista();
  Vai(60);
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
    EXPECT_TRUE(f->EdtSalvarEmEFD->Text().isEmpty());
    s->AnswerFile(Caminho(QStringLiteral("escolhido.txt")));
    f->b_diretorioEFDClick(f->b_diretorioEFD);
    ASSERT_EQ(s->FileDialogs().size(), 1);
    EXPECT_EQ(s->FileDialogs().last().Kind, TFileDialogRequest::kSave);
    EXPECT_EQ(s->FileDialogs().last().FileName, QStringLiteral("EFD-03.txt"));
    EXPECT_EQ(s->FileDialogs().last().Filter, QStringLiteral("Arquivo Texto (*.txt)|*.TXT|Todos (*.*)|*.*"));
    EXPECT_EQ(f->EdtSalvarEmEFD->Text(), Caminho(QStringLiteral("escolhido.txt")));

    s->CancelFile();
    f->b_diretorioEFDClick(f->b_diretorioEFD);
    ASSERT_EQ(s->FileDialogs().size(), 2);
    EXPECT_EQ(s->FileDialogs().last().FileName, QStringLiteral("EFD-03.txt"));
    EXPECT_EQ(f->EdtSalvarEmEFD->Text(), Caminho(QStringLiteral("escolhido.txt")));
  });
}

// The block K options: the group and both radio groups follow the check box and the closing; the
// production-record radio group also the block K form ("Apenas registro de Saldos" locks it).
TEST_F(LancadorEfdTeste, OpcoesDoBlocoK) {
  fixture::periodo(Mes(70, 2024, 5, false));
  fixture::periodo(Mes(71, 2024, 6, true));
  struct Caso {
    int Periodo;
    bool Marcado;
    int Forma;          // item of rdgBlocoKCompleto
    bool Grupos;        // gbBlocoK and both radio groups after chkGeraBlocoKClick
    bool TipoDocumento; // rdgTipoDocBlocoK after rdgBlocoKCompletoClick
  };
  const Caso casos[] = {
      {70, true, 0, true, true},   {70, true, 1, true, true},  {70, true, 2, true, false},
      {70, false, 0, false, true}, {70, false, 2, false, false}, {71, true, 0, false, false},
      {71, false, 1, false, false},
  };
  AbreLista();
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.Periodo << ' ' << c.Marcado << ' ' << c.Forma);
    Vai(c.Periodo);
    Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
      f->chkGeraBlocoK->SetChecked(c.Marcado);
      f->rdgBlocoKCompleto->SetItemIndex(c.Forma);
      f->BTN_Informacao->SetEnabled(false);
      f->chkGeraBlocoKClick(f->chkGeraBlocoK);
      EXPECT_TRUE(f->BTN_Informacao->Enabled());
      EXPECT_EQ(f->gbBlocoK->Enabled(), c.Grupos);
      EXPECT_EQ(f->rdgBlocoKCompleto->Enabled(), c.Grupos);
      EXPECT_EQ(f->rdgTipoDocBlocoK->Enabled(), c.Grupos);
      f->BTN_Informacao->SetEnabled(false);
      f->rdgBlocoKCompletoClick(f->rdgBlocoKCompleto);
      EXPECT_TRUE(f->BTN_Informacao->Enabled());
      EXPECT_EQ(f->rdgTipoDocBlocoK->Enabled(), c.TipoDocumento);
      EXPECT_EQ(f->gbBlocoK->Enabled(), c.Grupos);
      f->Lista()->MainTable->Cancel();
    });
  }
}

}  // namespace
