// The launchers of the state returns on the ledger window's file tabs: the path buttons, the refusals
// with their texts, what the writer is handed (the GIA layout and how it runs), and the stamps and the
// stored file after a complete run only.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <unistd.h>

#include "../Apuracao.h"
#include "fiscal/state_returns/common/Escritores.h"
#include "platform/core/Exceptions.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/db/UpdateSQL.h"
#include "frame/print/ArquivoGerado.h"
#include "support/ArquivoTrocado.h"

using namespace apuracao;
using korva::retornos::TExecutaRetorno;
using korva::retornos::TPedidoRetorno;
using korva::rtl::WrittenFile;

namespace {

// The fake writer: records what it received and writes `Conteudo` to the path when `Completa`.
struct TEscritorFalso {
  static inline QList<TPedidoRetorno> Pedidos;
  static inline bool Completa = true;
  static inline QByteArray Conteudo = "arquivo desta geração";
  // What happens after the run committed its file and before the launcher stores it.
  static inline std::function<void(const QString& caminho)> Depois;
  static WrittenFile Executa(const TPedidoRetorno& p) {
    Pedidos.append(p);
    if (!Completa) return WrittenFile();
    const WrittenFile w = korva::test::GravaComoEscritor(p.CaminhoArquivo.trimmed(), Conteudo);
    EXPECT_TRUE(w.IsValid());
    if (Depois) Depois(p.CaminhoArquivo.trimmed());
    return w;
  }
};

const char* const kTipos[] = {"SINTEGRA", "GIA", "DMA", "DIME", "PGVAT", "DIEF"};

// The six tabs: kind, path box, generate button, stamp column prefix, stored file column.
struct TAba {
  const char* Tipo;
  TEdit* TF_ApuracaoIcmsIPIDetalhe::*Caminho;
  TSpeedButton* TF_ApuracaoIcmsIPIDetalhe::*Gera;
  const char* Coluna;  // stored file, "" none
  TTabSheet* TF_ApuracaoIcmsIPIDetalhe::*Aba;
};
const TAba kAbas[] = {
    {"SINTEGRA", &TF_ApuracaoIcmsIPIDetalhe::EdtSalvarEmSintegra, &TF_ApuracaoIcmsIPIDetalhe::SpeedButton12,
     "arquivo_sintegra", &TF_ApuracaoIcmsIPIDetalhe::TbsSintegra},
    {"GIA", &TF_ApuracaoIcmsIPIDetalhe::EdtSalvarEmGIA, &TF_ApuracaoIcmsIPIDetalhe::b_GerarArquivoGIA, "arquivo_gia", &TF_ApuracaoIcmsIPIDetalhe::TbsGIA},
    {"DMA", &TF_ApuracaoIcmsIPIDetalhe::EdtSalvarEmDma, &TF_ApuracaoIcmsIPIDetalhe::b_GerarArquivoDMA, "", &TF_ApuracaoIcmsIPIDetalhe::tbsDMA},
    {"DIME", &TF_ApuracaoIcmsIPIDetalhe::EdtSalvarEmDIME, &TF_ApuracaoIcmsIPIDetalhe::b_GerarArquivoDIME, "", &TF_ApuracaoIcmsIPIDetalhe::tbsDIME},
    {"PGVAT", &TF_ApuracaoIcmsIPIDetalhe::EdtSalvarEmPGVAT, &TF_ApuracaoIcmsIPIDetalhe::b_GerarArquivoPGVAT,
     "arquivo_pgvat", &TF_ApuracaoIcmsIPIDetalhe::TbsPGVAT},
    {"DIEF", &TF_ApuracaoIcmsIPIDetalhe::edtSalvarEmDIEF, &TF_ApuracaoIcmsIPIDetalhe::b_GerarArquivoDIEF,
     "arquivo_dief", &TF_ApuracaoIcmsIPIDetalhe::tbsDIEF},
};

const TAba& Aba(const QString& tipo) {
  for (const TAba& a : kAbas)
    if (tipo == QLatin1String(a.Tipo)) return a;
  return kAbas[0];
}

class LancadoresRetornoTeste : public ApuracaoTeste {
protected:
  void SetUp() override {
    ApuracaoTeste::SetUp();
    ASSERT_TRUE(dir.isValid());
    fixture::empresa(Empresa{.CidadeCep = 0});
    Relogio(QStringLiteral("2024-04-20 15:30:00"));
    for (const char* t : kTipos) anteriores.append(korva::retornos::TrocaEscritorRetorno(QLatin1String(t), &TEscritorFalso::Executa));
    TEscritorFalso::Pedidos.clear();
    TEscritorFalso::Completa = true;
    TEscritorFalso::Depois = nullptr;
  }
  void TearDown() override {
    for (int i = 0; i < anteriores.size(); ++i)
      korva::retornos::TrocaEscritorRetorno(QLatin1String(kTipos[i]), anteriores[i]);
    ApuracaoTeste::TearDown();
  }

  static Periodo Mes(int id, int mes, bool fechado = true) {
    return Periodo{.Id = id, .Inicio = {2024, mes, 1}, .Fechado = fechado, .DevolucaoDebito = 0, .DevolucaoCredito = 0};
  }

  // Opens the ledger on the period, types the path and presses the tab's button. True when the press
  // ended in a silent abort; a failure's text in `falha`.
  bool Gera(int id, const QString& tipo, const QString& caminho) {
    bool abortou = false;
    falha.clear();
    if (!lista) AbreLista();
    Vai(id);
    Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
      const TAba& a = Aba(tipo);
      f->PageControl1->SetActivePage(f->TabSheet4);
      if ((f->*a.Aba)->TabVisible()) f->pgArquivos->SetActivePage(f->*a.Aba);
      (f->*a.Caminho)->SetText(caminho);
      s->ClearMessages();
      try {
        TSpeedButton* b = f->*a.Gera;
        if (tipo == u"SINTEGRA") f->SpeedButton12Click(b);
        else if (tipo == u"GIA") f->b_GerarArquivoGIAClick(b);
        else if (tipo == u"DMA") f->b_GerarArquivoDMAClick(b);
        else if (tipo == u"DIME") f->b_GerarArquivoDIMEClick(b);
        else if (tipo == u"PGVAT") f->b_GerarArquivoPGVATClick(b);
        else f->b_GerarArquivoDIEFClick(b);
      } catch (const EAbort&) {
        abortou = true;
      } catch (const Exception& e) {
        falha = e.Message();
      }
      foco = f->ActiveControl() ? f->ActiveControl()->Name() : QString();
      if (aposGerar) aposGerar(f);
    });
    QCoreApplication::processEvents();
    return abortou;
  }

  // Stamps and stored file (its bytes in hex) of a return, as the database holds them.
  static QString Geracao(int id, const QString& tipo) {
    const QString t = tipo.toLower();
    const QString coluna = QLatin1String(Aba(tipo).Coluna);
    return Executa(QStringLiteral("SELECT coalesce(usuario_geracao_%1, '-') || ' ' || coalesce(data_geracao_%1::text, '-')"
                                  " || ' ' || %2 FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = %3")
                       .arg(t, coluna.isEmpty() ? QStringLiteral("'-'")
                                                : QStringLiteral("coalesce(encode(%1, 'hex'), '-')").arg(coluna))
                       .arg(id));
  }

  QString Caminho(const QString& nome) const { return dir.filePath(nome); }

  QTemporaryDir dir;
  QList<TExecutaRetorno> anteriores;
  QString foco;
  QString falha;
  // Runs in the ledger window right after the press.
  std::function<void(TF_ApuracaoIcmsIPIDetalhe*)> aposGerar;
};

TEST_F(LancadoresRetornoTeste, RecusasComSeusTextosENadaGerado) {
  fixture::periodo(Mes(1, 3, false));
  fixture::periodo(Mes(2, 4));
  struct Caso {
    const char* Tipo;
    int Periodo;
    const char* Caminho;
    QString Texto;
    bool Aborta;
    const char* Foco;  // "" not checked
  };
  const QString semCaminho = QStringLiteral("Por favor especifique o caminho do arquivo antes de continuar.");
  const QString semArquivo = QStringLiteral("Por favor especifique o arquivo antes de continuar.");
  const auto aberto = [](const char* tipo) {
    return QStringLiteral("Atenção! Para gerar o Arquivo ") + QLatin1String(tipo) +
           QStringLiteral(" é necessário que a Apuração ICMS para este período esteja Fechada! Por favor, verifique! ");
  };
  std::vector<Caso> casos;
  for (const char* t : kTipos) casos.push_back({t, 1, "x.txt", aberto(t), true, ""});
  // A path of blanks is an empty path.
  casos.push_back({"SINTEGRA", 2, "   ", semCaminho, true, "EdtSalvarEmSintegra"});
  casos.push_back({"GIA", 2, "   ", semCaminho, true, "EdtSalvarEmGIA"});
  // DMA and DIME: their tabs are hidden for a company in SP, the box cannot take the focus.
  casos.push_back({"DMA", 2, "   ", semArquivo, false, ""});
  casos.push_back({"DIME", 2, "   ", semArquivo, false, ""});
  casos.push_back({"PGVAT", 2, "   ", semArquivo, false, ""});
  casos.push_back({"DIEF", 2, "   ", semArquivo, false, "edtSalvarEmDIEF"});
  for (const Caso& c : casos) {
    const QString tipo = QLatin1String(c.Tipo);
    EXPECT_EQ(Gera(c.Periodo, tipo, QString::fromLatin1(c.Caminho)), c.Aborta) << c.Tipo << " " << c.Caminho;
    ASSERT_EQ(s->Messages().size(), 1) << c.Tipo;
    EXPECT_EQ(s->LastMessage().Text, c.Texto) << c.Tipo;
    EXPECT_EQ(s->LastMessage().Type, mtInformation) << c.Tipo;
    if (*c.Foco) {
      EXPECT_EQ(foco, QLatin1String(c.Foco)) << c.Tipo;
    }
    EXPECT_EQ(Geracao(c.Periodo, tipo), QStringLiteral("- - -")) << c.Tipo;
  }
  EXPECT_TRUE(TEscritorFalso::Pedidos.isEmpty()) << "no writer was run";
}

// The GIA layout by the company's preference, and how its writer runs by the company's state.
TEST_F(LancadoresRetornoTeste, EscolhaDaGiaPorPreferenciaEEstado) {
  fixture::periodo(Mes(2, 4));
  struct Caso {
    const char* Uf;
    const char* Pref;  // nullptr: none
    const char* Janela;
    bool Mostra;
  };
  const Caso casos[] = {
      {"SP", "0210", "TF_ExportacaoNovaGIA0210", false},
      {"MS", "0210", "TF_ExportacaoNovaGIA0210", true},
      {"MT", "0200", "TF_ExportacaoNovaGIA", true},
      {"SP", nullptr, "TF_ExportacaoNovaGIA", false},
  };
  for (const Caso& c : casos) {
    korva::test::psql(QStringLiteral("UPDATE korva_fis.empresa SET uf = '%1', versao_pref = %2 WHERE codigo_empresa = 1")
                          .arg(QLatin1String(c.Uf), c.Pref ? QStringLiteral("'%1'").arg(QLatin1String(c.Pref))
                                                           : QStringLiteral("NULL")));
    if (lista) {
      lista->Close();
      QCoreApplication::processEvents();
      lista = nullptr;
    }
    TEscritorFalso::Pedidos.clear();
    EXPECT_FALSE(Gera(2, QStringLiteral("GIA"), QStringLiteral("  ") + Caminho(QStringLiteral("NOVAGIA-04.txt"))));
    ASSERT_EQ(TEscritorFalso::Pedidos.size(), 1) << c.Uf;
    const TPedidoRetorno& p = TEscritorFalso::Pedidos[0];
    EXPECT_EQ(p.Janela, QLatin1String(c.Janela)) << c.Uf;
    EXPECT_EQ(p.MostraJanela, c.Mostra) << c.Uf;
    EXPECT_EQ(p.Uf, QLatin1String(c.Uf));
    EXPECT_EQ(p.CaminhoArquivo, Caminho(QStringLiteral("NOVAGIA-04.txt"))) << "trimmed";
    EXPECT_EQ(p.IdApuracao, 2);
    EXPECT_EQ(p.CodigoEmpresa, 1);
    EXPECT_EQ(p.DataInicial, QDate(2024, 4, 1));
    EXPECT_EQ(p.DataFinal, QDate(2024, 4, 30));
  }
}

// A complete run stamps and stores (where the row has a column); a failing or missing writer, or a PGVAT
// layout without writer, leaves the stamps and the stored file as they were, whatever file is at the
// path.
TEST_F(LancadoresRetornoTeste, SoUmaGeracaoCompletaCarimbaEGuarda) {
  fixture::periodo(Mes(2, 4));
  const QString gerado = korva::test::superUser() + QStringLiteral(" 2024-04-20 15:30:00 ");
  for (const char* t : {"SINTEGRA", "GIA", "DMA", "DIME", "PGVAT"}) {
    const QString tipo = QLatin1String(t);
    const QString caminho = Caminho(tipo + QStringLiteral(".txt"));
    Relogio(QStringLiteral("2024-04-20 15:30:00"));
    // A complete run: the stamps, and this run's bytes where the row keeps the file.
    TEscritorFalso::Completa = true;
    EXPECT_FALSE(Gera(2, tipo, caminho)) << t;
    EXPECT_TRUE(s->Messages().isEmpty()) << t << s->MessageTexts().join(u'|').toStdString();
    const QString antes =
        gerado + (*Aba(tipo).Coluna ? QString::fromLatin1(TEscritorFalso::Conteudo.toHex()) : QStringLiteral("-"));
    EXPECT_EQ(Geracao(2, tipo), antes) << t;
    // Later, another file at the path and a writer that does not complete: the row as it was.
    Relogio(QStringLiteral("2024-04-21 09:00:00"));
    QFile outro(caminho);
    ASSERT_TRUE(outro.open(QIODevice::WriteOnly | QIODevice::Truncate));
    outro.write("arquivo de outra origem\r\n");
    outro.close();
    TEscritorFalso::Completa = false;
    EXPECT_FALSE(Gera(2, tipo, caminho)) << t;
    EXPECT_EQ(Geracao(2, tipo), antes) << t;
    // No writer for the return: nothing either.
    korva::retornos::TrocaEscritorRetorno(tipo, nullptr);
    EXPECT_FALSE(Gera(2, tipo, caminho)) << t;
    EXPECT_EQ(Geracao(2, tipo), antes) << t;
    korva::retornos::TrocaEscritorRetorno(tipo, &TEscritorFalso::Executa);
  }
  // DMA runs at once, DIME shown; both with the path as typed.
  QStringList modos;
  for (const TPedidoRetorno& p : TEscritorFalso::Pedidos) modos << p.Janela + u':' + QString::number(p.MostraJanela);
  EXPECT_TRUE(modos.contains(QStringLiteral("TF_ExportacaoDMA:0")));
  EXPECT_TRUE(modos.contains(QStringLiteral("TF_ExportacaoDIME:1")));
  EXPECT_TRUE(modos.contains(QStringLiteral("TF_ExportacaoPGVAT:1")));

  // DIEF: its writer runs, the launcher stamps and stores nothing.
  TEscritorFalso::Pedidos.clear();
  EXPECT_FALSE(Gera(2, QStringLiteral("DIEF"), Caminho(QStringLiteral("DIEF.txt"))));
  ASSERT_EQ(TEscritorFalso::Pedidos.size(), 1);
  EXPECT_EQ(Geracao(2, QStringLiteral("DIEF")), QStringLiteral("- - -"));
}

// The writer's file changed, replaced or removed between its run and the store, for each return with
// a launcher's hand-back: nothing stored, nothing stamped, the warning, and the path left as it is.
TEST_F(LancadoresRetornoTeste, ArquivoTrocadoAntesDeGuardarNaoGuardaNemCarimba) {
  fixture::periodo(Mes(2, 4));
  for (const char* t : {"SINTEGRA", "GIA", "DMA", "DIME", "PGVAT"}) {
    const QString tipo = QLatin1String(t);
    const QString caminho = Caminho(tipo + QStringLiteral(".txt"));
    for (const korva::test::TrocaDoArquivo& troca : korva::test::kTrocasDoArquivo) {
      SCOPED_TRACE(std::string(t) + ": " + troca.Nome);
      QByteArray fica;
      TEscritorFalso::Depois = [&](const QString& c) { fica = troca.Troca(c); };
      EXPECT_FALSE(Gera(2, tipo, caminho));
      EXPECT_EQ(s->MessageTexts(), QStringList{korva::frame::MensagemArquivoAlterado(caminho)});
      EXPECT_EQ(s->LastMessage().Type, mtWarning);
      EXPECT_EQ(Geracao(2, tipo), QStringLiteral("- - -"));
      QFile f(caminho);
      EXPECT_EQ(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(), fica);
      f.close();
      QFile::remove(caminho);
      QFile::remove(caminho + QStringLiteral(".outro"));
    }
  }
}

// The stored file and the stamps are one transaction with the row's save: a save refused (another
// user changed the period while the writer ran) leaves neither, and the row does not keep the stamps.
TEST_F(LancadoresRetornoTeste, ArquivoECarimbosNumaTransacao) {
  fixture::periodo(Mes(2, 4));
  for (const char* t : {"SINTEGRA", "GIA", "PGVAT"}) {
    SCOPED_TRACE(t);
    const QString tipo = QLatin1String(t);
    TEscritorFalso::Depois = [](const QString&) {
      korva::test::psql("UPDATE korva_fis.apuracao_icms SET nome_contador = 'Outro Contador' WHERE id_apuracao_icms = 2");
    };
    bool carimbada = true;
    aposGerar = [&](TF_ApuracaoIcmsIPIDetalhe* f) {
      carimbada = !f->Lista()->MainTable->FieldByName(QStringLiteral("USUARIO_GERACAO_") + tipo)->IsNull();
      s->Answer(mrNo);  // the refused row is not saved when the window closes
    };
    EXPECT_FALSE(Gera(2, tipo, Caminho(tipo + QStringLiteral(".txt"))));
    aposGerar = nullptr;
    EXPECT_EQ(falha, kRegistroAlteradoPorOutroUsuario);
    EXPECT_EQ(Geracao(2, tipo), QStringLiteral("- - -"));
    EXPECT_FALSE(carimbada) << "the row does not keep stamps of a file it does not hold";
    korva::test::psql("UPDATE korva_fis.apuracao_icms SET nome_contador = NULL WHERE id_apuracao_icms = 2");
    lista->MainTable->Close();
    lista->MainTable->Open();
  }
}

TEST_F(LancadoresRetornoTeste, PgvatSemLayout01NaoGeraNada) {
  korva::test::psql("INSERT INTO korva_fis.versao_layout (tipo_arquivo, data_inicio, versao) "
                    "VALUES ('PGVAT', '2024-06-01', '011')");
  fixture::periodo(Mes(3, 6));
  EXPECT_FALSE(Gera(3, QStringLiteral("PGVAT"), Caminho(QStringLiteral("PGVAT-06.txt"))));
  EXPECT_TRUE(TEscritorFalso::Pedidos.isEmpty());
  EXPECT_EQ(Geracao(3, QStringLiteral("PGVAT")), QStringLiteral("- - -"));
}

TEST_F(LancadoresRetornoTeste, BotoesDeCaminhoPropoemNomes) {
  fixture::periodo(Mes(2, 4));
  AbreLista();
  Vai(2);
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
    const struct {
      TSpeedButton* Botao;
      TEdit* Caixa;
      const char* Proposto;
    } casos[] = {{f->b_diretorioSintegra, f->EdtSalvarEmSintegra, "Sintegra-04.txt"},
                 {f->b_diretorioGIA, f->EdtSalvarEmGIA, "NOVAGIA-04.txt"},
                 {f->b_diretorioDMA, f->EdtSalvarEmDma, "ADMA.txt"},
                 {f->b_diretorioDIME, f->EdtSalvarEmDIME, "DIME.txt"},
                 {f->b_diretorioPGVAT, f->EdtSalvarEmPGVAT, "PGVAT-04.txt"},
                 {f->b_DiretorioDIEF, f->edtSalvarEmDIEF, "DIEF.txt"}};
    for (const auto& c : casos) {
      c.Caixa->SetText(QStringLiteral("antes"));
      s->CancelFile();
      ClickControl(f, c.Botao->Name());
      EXPECT_EQ(c.Caixa->Text(), QStringLiteral("antes")) << c.Proposto;
      s->AnswerFile(QStringLiteral("/tmp/escolhido.txt"));
      ClickControl(f, c.Botao->Name());
      EXPECT_EQ(c.Caixa->Text(), QStringLiteral("/tmp/escolhido.txt")) << c.Proposto;
      ASSERT_FALSE(s->FileDialogs().isEmpty());
      EXPECT_TRUE(s->FileDialogs().last().FileName.endsWith(QLatin1String(c.Proposto)))
          << s->FileDialogs().last().FileName.toStdString();
    }
  });
}

}  // namespace
