#pragma once
// TF_ExportacaoECF_9: the writer window of ECF layout "0009", a plain window never shown.
// GerarArquivoECF writes the whole file (EcfRun over Layout("0009")): a company whose postal code or
// city has no row stops it before the file, naming the code, and so does one without the CNPJ, state
// or street that registers 0000 and 0030 require, naming it; the file is moved into place only when
// complete; then the caller's hand-back (the ledger window's) stores the file and hides its wait
// window, and the success box follows. A failure leaves the earlier file and the stored copy as they
// were and goes on to the caller.
#include <QPointer>
#include <QString>
#include <functional>

#include "platform/rtl/AtomicFile.h"
#include "platform/vcl/Forms.h"

// What the caller of a writer window hands its run: hide the caller's wait window, store the file the
// run committed (true when it was stored). Without them nothing is hidden or stored.
struct TDevolucaoEcf {
  std::function<void()> EscondeEspera;
  std::function<bool(const korva::rtl::WrittenFile&)> Grava;
};

class TF_ExportacaoECF_9 : public TForm {
  Q_OBJECT

public:
  explicit TF_ExportacaoECF_9(QObject* owner, const QString& name = QStringLiteral("F_ExportacaoECF_9"));
  ~TF_ExportacaoECF_9() override;

  void GerarArquivoECF(double IdApuracao, double CodigoEmpresa, const QString& Arquivo,
                       const TDevolucaoEcf& devolucao = {});
  // The layout the window writes.
  virtual QString Leiaute() const { return QStringLiteral("0009"); }
};

extern QPointer<TF_ExportacaoECF_9> F_ExportacaoECF_9;

namespace korva::ecf {

inline const QString kMsgSucesso = QStringLiteral("O arquivo do SPED ECF foi gerado com sucesso!");
inline const QString kTituloSucesso = QStringLiteral("Apuração Contábil");
// A company whose postal code (or its city) has no row: the run stops before the file.
inline const QString kMsgSemCep =
    QStringLiteral("O CEP %1 da empresa não está cadastrado (ou não tem cidade)! Por favor, verifique!");

// The run behind GerarArquivoECF, with the caller's two services given: hide the wait window, store the
// file the run committed (true when it was stored). Raises on a failure before anything is stored; in
// "0001" the wait window is hidden then too. The success box only follows a file stored, or a run
// without a store.
void GeraArquivoEcf(const QString& leiaute, double idApuracao, double codigoEmpresa, const QString& arquivo,
                    const std::function<void()>& escondeEspera,
                    const std::function<bool(const korva::rtl::WrittenFile&)>& grava);

} // namespace korva::ecf
