// Closing, reopening, saving and deleting a period while another user changes the company's periods
// on a connection of their own.
#include <libpq-fe.h>

#include <atomic>
#include <thread>

#include "Apuracao.h"
#include "fiscal/icms_ipi/SqlIcmsIpi.h"
#include "platform/db/UpdateSQL.h"

using namespace apuracao;

namespace {

// Another user's session on this program's database, apart from the module's connection. It may be
// driven from another thread, one thread at a time.
class OutraSessao {
public:
  OutraSessao() {
    const QByteArray info = QStringLiteral("host='%1' dbname='%2' user='%3'")
                                .arg(korva::test::pgHost(), korva::test::dbName(), korva::test::superUser())
                                .toUtf8();
    c_ = PQconnectdb(info.constData());
    if (PQstatus(c_) != CONNECTION_OK) ADD_FAILURE() << PQerrorMessage(c_);
  }
  ~OutraSessao() { PQfinish(c_); }
  OutraSessao(const OutraSessao&) = delete;
  OutraSessao& operator=(const OutraSessao&) = delete;

  // The first value of the result ("" when none); a failure fails the test.
  QString Executa(const QString& sql) {
    PGresult* r = PQexec(c_, sql.toUtf8().constData());
    QString valor;
    const ExecStatusType st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
      ADD_FAILURE() << sql.toStdString() << ": " << PQerrorMessage(c_);
    else if (st == PGRES_TUPLES_OK && PQntuples(r) > 0 && PQnfields(r) > 0)
      valor = QString::fromUtf8(PQgetvalue(r, 0, 0));
    PQclear(r);
    return valor;
  }

private:
  PGconn* c_ = nullptr;
};

class ConcorrenciaTeste : public ApuracaoTeste {
protected:
  void SetUp() override {
    ApuracaoTeste::SetUp();
    fixture::empresa(Empresa{.CidadeCep = 0});
    CriaHistoricosPadrao();
  }

  static Periodo Mes(int id, int mes, bool fechado) {
    return Periodo{.Id = id, .Inicio = {2024, mes, 1}, .Fechado = fechado, .DevolucaoDebito = 0, .DevolucaoCredito = 0};
  }

  // "<closing user or -> <closing time or -> <accountant>" of the stored period.
  static QString Fechamento(int id) {
    return Executa(
        QStringLiteral("SELECT coalesce(usuario_fechamento, '-') || ' ' || coalesce(data_fechamento::text, '-') "
                       "|| ' ' || nome_contador FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = %1")
            .arg(id));
  }

  QString PidDoModulo() {
    TQuery q;
    q.DatabaseName = QStringLiteral("Data_Base");
    q.SQL.SetText(QStringLiteral("SELECT pg_backend_pid() AS pid"));
    q.Open();
    return q.Fields(0)->AsString();
  }

  // With the ledger open on `periodo`, the other user takes the lock of the company's periods as the
  // module does, runs `escrita` and keeps the transaction open; then "Fechar"/"Reabrir" is clicked. The
  // other user commits as soon as the module waits on it, or after the click when it never waits.
  // The refusal the click raised ("" when none).
  QString CliqueDuranteOOutro(int periodo, const QString& escrita) {
    QString recusa;
    Vai(periodo);
    Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
      OutraSessao outro;
      const QString pidOutro = outro.Executa(QStringLiteral("SELECT pg_backend_pid()"));
      const QString pidModulo = PidDoModulo();
      outro.Executa(QStringLiteral("BEGIN"));
      outro.Executa(SqlIcmsIpi(QStringLiteral("Q_TravaPeriodosEmpresa"))
                        .replace(QStringLiteral(":codigo_empresa"), QStringLiteral("1")));
      outro.Executa(escrita);

      std::atomic<bool> cliqueTerminou{false};
      std::atomic<bool> outroTerminou{false};
      std::thread vigia([&] {
        const QString esperaOOutro =
            QStringLiteral("SELECT %1 = ANY(pg_blocking_pids(%2))").arg(pidOutro, pidModulo);
        while (!cliqueTerminou) {
          if (outro.Executa(esperaOOutro) == u"t") {
            outro.Executa(QStringLiteral("COMMIT"));
            outroTerminou = true;
            return;
          }
        }
      });
      try {
        f->btnReabrirClick(f->btnReabrir);
      } catch (const Exception& e) {
        recusa = e.Message();
      }
      cliqueTerminou = true;
      vigia.join();
      if (!outroTerminou) outro.Executa(QStringLiteral("COMMIT"));
    });
    return recusa;
  }
};

// November closed, December open: one user reopens November while the other closes December. Whoever
// comes second sees the other's change and is refused; both never succeed.
TEST_F(ConcorrenciaTeste, FecharDezembroEReabrirNovembroAoMesmoTempo) {
  fixture::periodo(Mes(11, 11, true));
  fixture::periodo(Mes(12, 12, false));
  AbreLista();

  // The other user closes December while this one reopens November.
  EXPECT_EQ(CliqueDuranteOOutro(11, QStringLiteral("UPDATE korva_fis.apuracao_icms SET usuario_fechamento = 'OUTRO', "
                                                   "data_fechamento = '2025-01-06 09:00:00' WHERE id_apuracao_icms = 12")),
            QStringLiteral("Operação não permitida! Existem períodos de apuração posterior ao atual já fechados."));
  EXPECT_EQ(Fechamento(11), QStringLiteral("CONTADOR 2024-12-05 10:00:00 Maria Contadora da Silva"));
  EXPECT_EQ(Fechamento(12), QStringLiteral("OUTRO 2025-01-06 09:00:00 Maria Contadora da Silva"));

  // The other user reopens December and then November while this one closes December.
  korva::test::psql("UPDATE korva_fis.apuracao_icms SET usuario_fechamento = NULL, data_fechamento = NULL "
                    "WHERE id_apuracao_icms = 12");
  lista->MainTable->Close();
  lista->MainTable->Open();
  EXPECT_EQ(CliqueDuranteOOutro(12, QStringLiteral("UPDATE korva_fis.apuracao_icms SET usuario_fechamento = NULL, "
                                                   "data_fechamento = NULL WHERE id_apuracao_icms = 11")),
            QStringLiteral("Operação não permitida! Existem períodos anteriores em aberto."));
  EXPECT_EQ(Fechamento(11), QStringLiteral("- - Maria Contadora da Silva"));
  EXPECT_EQ(Fechamento(12), QStringLiteral("- - Maria Contadora da Silva"));
}

// A ledger opened on closed December; another user reopens it; the open window's save would close it
// again with every column it read.
TEST_F(ConcorrenciaTeste, JanelaDesatualizadaNaoRegravaOPeriodoReabertoPorOutro) {
  fixture::periodo(Mes(12, 12, true));
  AbreLista();
  Vai(12);
  QString recusa;
  s->Answer(mrNo);  // the refused changes are dropped when the window closes
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
    korva::test::psql("UPDATE korva_fis.apuracao_icms SET usuario_fechamento = NULL, data_fechamento = NULL "
                      "WHERE id_apuracao_icms = 12");
    f->Lista()->MainTable->FieldByName(QStringLiteral("NOME_CONTADOR"))->SetAsString(QStringLiteral("Outro Contador"));
    try {
      f->Grava();
    } catch (const Exception& e) {
      recusa = e.Message();
    }
  });
  EXPECT_EQ(recusa, kRegistroAlteradoPorOutroUsuario);
  EXPECT_EQ(Fechamento(12), QStringLiteral("- - Maria Contadora da Silva"));
}

// The list still shows December open; another user closes it; deleting it from the list is refused.
TEST_F(ConcorrenciaTeste, ListaDesatualizadaNaoExcluiOPeriodoFechadoPorOutro) {
  fixture::periodo(Mes(12, 12, false));
  AbreLista();
  Vai(12);
  korva::test::psql("UPDATE korva_fis.apuracao_icms SET usuario_fechamento = 'OUTRO', "
                    "data_fechamento = '2025-01-06 09:00:00' WHERE id_apuracao_icms = 12");
  QString recusa;
  s->Answer(mrYes);  // confirms the delete
  try {
    Detalhe()->ExcluiRegistro(lista->MainTable);
  } catch (const Exception& e) {
    recusa = e.Message();
  }
  EXPECT_EQ(recusa, kRegistroAlteradoPorOutroUsuario);
  EXPECT_EQ(Fechamento(12), QStringLiteral("OUTRO 2025-01-06 09:00:00 Maria Contadora da Silva"));
}

// The window's own reopening writes the stamps at once; its later save of the row is not taken for
// another user's change.
TEST_F(ConcorrenciaTeste, AReaberturaDaPropriaJanelaSeGravaDepois) {
  fixture::periodo(Mes(12, 12, true));
  AbreLista();
  Vai(12);
  Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
    f->btnReabrirClick(f->btnReabrir);
    f->Lista()->MainTable->FieldByName(QStringLiteral("NOME_CONTADOR"))->SetAsString(QStringLiteral("Outro Contador"));
    EXPECT_NO_THROW(f->Grava());
  });
  EXPECT_EQ(Fechamento(12), QStringLiteral("- - Outro Contador"));
}

// "Fechar" or "Reabrir" clicked on a caption the period no longer has: another user closed or reopened
// it before the click, or while the click waited for the lock. Nothing is written; the user is told
// and the window shows the period as the database holds it.
TEST_F(ConcorrenciaTeste, FecharOuReabrirDesatualizadoNaoAgeEAtualizaAJanela) {
  const QString fecha = QStringLiteral("UPDATE korva_fis.apuracao_icms SET usuario_fechamento = 'OUTRO', "
                                       "data_fechamento = '2025-01-06 09:00:00' WHERE id_apuracao_icms = 12");
  const QString reabre = QStringLiteral("UPDATE korva_fis.apuracao_icms SET usuario_fechamento = NULL, "
                                        "data_fechamento = NULL WHERE id_apuracao_icms = 12");
  const struct {
    const char* Nome;
    bool Fechado;        // as the window opens it
    bool DuranteATrava;  // the other user's change commits while the click waits for the lock
    QString Escrita;
    QString Visto;       // the caption clicked
    QString Mensagem;
    QString Depois;      // the caption after
    QString Fechamento;  // the stored period after
  } casos[] = {
      {"closed before the click", false, false, fecha, "Fechar", "Operação não permitida! A apuração já está fechada.",
       "Reabrir", "OUTRO 2025-01-06 09:00:00 Maria Contadora da Silva"},
      {"closed while waiting for the lock", false, true, fecha, "Fechar",
       "Operação não permitida! A apuração já está fechada.", "Reabrir",
       "OUTRO 2025-01-06 09:00:00 Maria Contadora da Silva"},
      {"reopened before the click", true, false, reabre, "Reabrir", "Operação não permitida! A apuração já está aberta.",
       "Fechar", "- - Maria Contadora da Silva"},
      {"reopened while waiting for the lock", true, true, reabre, "Reabrir",
       "Operação não permitida! A apuração já está aberta.", "Fechar", "- - Maria Contadora da Silva"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Nome);
    Executa(QStringLiteral("DELETE FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 12"));
    fixture::periodo(Mes(12, 12, c.Fechado));
    if (lista) {
      lista->MainTable->Close();
      lista->MainTable->Open();
    } else {
      AbreLista();
    }
    QString visto, depois, recusa;
    QDateTime fechamentoNaJanela;
    const auto clica = [&](TF_ApuracaoIcmsIPIDetalhe* f) {
      visto = f->btnReabrir->Caption();
      s->ClearMessages();
      try {
        f->btnReabrirClick(f->btnReabrir);
      } catch (const Exception& e) {
        recusa = e.Message();
      }
      depois = f->btnReabrir->Caption();
      fechamentoNaJanela = f->Lista()->MainTable->FieldByName(QStringLiteral("DATA_FECHAMENTO"))->AsDateTime();
    };
    if (c.DuranteATrava) {
      // CliqueDuranteOOutro clicks itself; the caption is the one the window opened with.
      visto = c.Fechado ? QStringLiteral("Reabrir") : QStringLiteral("Fechar");
      recusa = CliqueDuranteOOutro(12, c.Escrita);
      Vai(12);
      Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) { depois = f->btnReabrir->Caption(); });
    } else {
      Vai(12);
      Altera([&](TF_ApuracaoIcmsIPIDetalhe* f) {
        Executa(c.Escrita);
        clica(f);
        EXPECT_EQ(fechamentoNaJanela.isValid(), !c.Fechado) << "the window shows the stored period";
      });
    }
    EXPECT_EQ(visto, c.Visto);
    EXPECT_EQ(recusa, QString());
    EXPECT_TRUE(s->MessageTexts().contains(c.Mensagem)) << s->MessageTexts().join(u'|').toStdString();
    EXPECT_EQ(depois, c.Depois);
    EXPECT_EQ(Fechamento(12), c.Fechamento);
  }
}

}  // namespace
