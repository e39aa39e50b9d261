#pragma once
// Where the printed reports go. In the program: the printer the user picks in the printer dialog. A
// test (or a run with no display) installs TImpressoraPdf, which prints every job into a PDF file
// through the same printing code.
#include <QString>
#include <QStringList>

struct ReportDocument;
class QWidget;

class TServicoImpressao {
public:
  virtual ~TServicoImpressao() = default;
  // Prints the pages; false when the user gave up in the printer dialog. Failures of the printer
  // raise (EInOutError).
  virtual bool Imprime(const ReportDocument& documento, QWidget* janela) = 0;
};

// The service in use: the printer dialog unless another was installed.
TServicoImpressao& ServicoImpressao();
// Installs `s` (not owned); nullptr goes back to the printer dialog. Returns the one installed before
// (nullptr for the printer dialog).
TServicoImpressao* DefineServicoImpressao(TServicoImpressao* s);

// The printer dialog, then the chosen printer (its page range is honoured).
class TImpressoraDialogo : public TServicoImpressao {
public:
  bool Imprime(const ReportDocument& documento, QWidget* janela) override;
};

// Prints into PDF files: the first job into `arquivo`, the next ones into "<name>-2.pdf", "-3" ...
// Installed while it lives.
class TImpressoraPdf : public TServicoImpressao {
public:
  explicit TImpressoraPdf(const QString& arquivo);
  ~TImpressoraPdf() override;
  TImpressoraPdf(const TImpressoraPdf&) = delete;
  TImpressoraPdf& operator=(const TImpressoraPdf&) = delete;

  bool Imprime(const ReportDocument& documento, QWidget* janela) override;

  // Files printed so far, in order.
  const QStringList& Arquivos() const { return arquivos_; }
  // Pages of the last job.
  int UltimasPaginas() const { return paginas_; }

private:
  QString arquivo_;
  QStringList arquivos_;
  int paginas_ = 0;
  TServicoImpressao* anterior_;
};
