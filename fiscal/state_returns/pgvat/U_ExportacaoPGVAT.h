#pragma once
// TF_ExportacaoPGVAT: the PGVAT file of one company and one ICMS period (layout "01"). The ledger
// window creates it with the period's values and shows it modally; the user chooses the finality and
// presses "&Gerar Arquivo". The run is the EFD engine's over LeiautePgvat(): "Processamento
// Concluído!" after a complete run (with the question of the inconsistency report first when
// registrations stayed invalid); a failure shows "Erro ao tentar gerar o arquivo!" and leaves no file.
#include <QDate>
#include <QPointer>
#include <functional>

#include "frame/print/C_Print_Form5.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/vcl/StdCtrls.h"

class Report;

namespace korva::retornos {
struct TPedidoRetorno;
// Creates the window for the layout code "01" (none for another: nothing is written), shows it
// modally (or, when the request says so, runs it at once), releases it; the file of its last
// complete run.
korva::rtl::WrittenFile ExecutaPgvat(const TPedidoRetorno& p);
} // namespace korva::retornos

namespace korva::retornos::pgvat {
// The window's check of state registrations and preview, replaceable by tests (0 valid, 1 refused).
struct Servicos {
  std::function<int(const QString& inscricao, const QString& uf)> ValidaInscricao;
  std::function<void(Report&)> Preview;
};
// Null members: the frame's check and the preview window.
Servicos& ServicosPgvat();
} // namespace korva::retornos::pgvat

class TF_ExportacaoPGVAT : public TF_Print_Form5 {
  Q_OBJECT

public:
  TF_ExportacaoPGVAT(QObject* AOwner, int CodigoEmpresa, int IdApuracao, const QDate& dataInicial,
                     const QDate& dataFinal, const QString& caminhoArquivo);

  TRadioGroup* cxRadioGroup1;

  // The run.
  void B_ImprimeClick(TObject* Sender) override;
  // One row (CHAVE, CARACTER, NUMERO) of the session's scratch table, on a query of its own.
  void IncluirClausulaIN(int chave, const QString& caracter, double numero);

  int CodigoEmpresa() const { return v_CodigoEmpresa; }
  int IdApuracaoIcms() const { return v_idApuracaoIcms; }
  QDate DataInicial() const { return v_DataInicial; }
  QDate DataFinal() const { return v_DataFinal; }
  const QString& CaminhoArquivo() const { return v_caminhoArquivo; }
  // The last run completed and moved its file into place (false again at the start of every run).
  bool ArquivoGerado() const { return arquivo_.IsValid(); }
  const korva::rtl::WrittenFile& ArquivoGravado() const { return arquivo_; }

private:
  int v_CodigoEmpresa = 0;
  int v_idApuracaoIcms = 0;
  QDate v_DataInicial;
  QDate v_DataFinal;
  QString v_caminhoArquivo;
  korva::rtl::WrittenFile arquivo_;
};

extern QPointer<TF_ExportacaoPGVAT> F_ExportacaoPGVAT;
