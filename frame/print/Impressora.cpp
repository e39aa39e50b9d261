#include "frame/print/Impressora.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <optional>

#include "platform/core/Exceptions.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportRenderer.h"
#include "platform/rtl/AtomicFile.h"

namespace {

TServicoImpressao* gServico = nullptr;

TImpressoraDialogo& dialogo() {
  static TImpressoraDialogo d;
  return d;
}

}  // namespace

TServicoImpressao& ServicoImpressao() {
  // A program that drives the module without a display (the host's batch mode) names a PDF file in the
  // application's property "korvaImpressoraPdf": the jobs go there instead of the printer dialog.
  if (!gServico && qApp) {
    const QString pdf = qApp->property("korvaImpressoraPdf").toString();
    if (!pdf.isEmpty()) {
      static TImpressoraPdf* lote = new TImpressoraPdf(pdf);  // installs itself
      (void)lote;
    }
  }
  return gServico ? *gServico : dialogo();
}

TServicoImpressao* DefineServicoImpressao(TServicoImpressao* s) {
  TServicoImpressao* anterior = gServico;
  gServico = s;
  return anterior;
}

bool TImpressoraDialogo::Imprime(const ReportDocument& documento, QWidget* janela) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(documento.Title);
  QPrintDialog d(&printer, janela);
  if (documento.PageCount() > 0) d.setMinMax(1, documento.PageCount());
  d.setOption(QAbstractPrintDialog::PrintPageRange, documento.PageCount() > 1);
  if (d.exec() != QDialog::Accepted) return false;
  PrintReport(documento, printer);
  return true;
}

TImpressoraPdf::TImpressoraPdf(const QString& arquivo)
    : arquivo_(arquivo), anterior_(DefineServicoImpressao(this)) {}

TImpressoraPdf::~TImpressoraPdf() {
  if (&ServicoImpressao() == this) DefineServicoImpressao(anterior_);
}

bool TImpressoraPdf::Imprime(const ReportDocument& documento, QWidget*) {
  QString nome = arquivo_;
  if (!arquivos_.isEmpty()) {
    const QFileInfo fi(arquivo_);
    nome = fi.path() + QLatin1Char('/') + fi.completeBaseName() +
           QStringLiteral("-%1.").arg(arquivos_.size() + 1) + fi.suffix();
  }
  // The job goes beside the file and takes its place when it is complete.
  std::optional<korva::rtl::AtomicFile> arquivo;
  try {
    arquivo.emplace(nome);
  } catch (const EInOutError&) {
    throw EInOutError(QStringLiteral("Não foi possível iniciar a impressão."));
  }
  {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(arquivo->TempPath());
    printer.setDocName(documento.Title);
    PrintReport(documento, printer);
  }
  arquivo->Commit();
  arquivos_.append(nome);
  paginas_ = documento.PageCount();
  return true;
}
