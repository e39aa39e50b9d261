#pragma once
// TF_ExportacaoDMA: the DMA of Bahia for one company and the calendar month of the period's first day.
// Never shown: the launcher creates it with the period's values, calls GerarArquivo and releases it.
// The run refuses (writing nothing) when a declarant company has no city for its CEP or no CNAE, or
// when no exercise configuration covers the period; the inspectorate code is the deployment setting
// KORVA_DMA_INSPETORIA ("51" when unset).
#include <QDate>
#include <QPointer>

#include "fiscal/state_returns/common/ExecucaoRetorno.h"
#include "fiscal/state_returns/common/FormatoFixo.h"
#include "frame/print/C_Print_Form5.h"
#include "frame/sped/SpedLayout.h"
#include "frame/sped/SpedRegistry.h"
#include "platform/rtl/AtomicFile.h"

namespace korva::retornos::dma {
const korva::sped::SpedLayout& LeiauteDma();
const LeiauteFixo& CamposDma();
const GanchosRetorno& GanchosDma();
// The layout, for the registry of every layout.
void RegistraLeiauteDma(korva::sped::SpedRegistry& registry);
// The inspectorate code of record 01.
QString CodigoInspetoria();
} // namespace korva::retornos::dma

class TF_ExportacaoDMA : public TF_Print_Form5 {
  Q_OBJECT

public:
  TF_ExportacaoDMA(QObject* AOwner, int CodigoEmpresa, int IdApuracao, const QDate& dataInicial,
                   const QDate& dataFinal, const QString& caminhoArquivo);

  // Writes the file; "Processamento Concluído!" after a complete run, else the failure goes on.
  void GerarArquivo();

  bool ArquivoGerado() const { return arquivo_.IsValid(); }
  const korva::rtl::WrittenFile& ArquivoGravado() const { return arquivo_; }
  int CodigoEmpresa() const { return v_CodigoEmpresa; }
  int Ano() const { return v_Ano; }
  int Mes() const { return v_Mes; }
  const QString& CaminhoArquivo() const { return v_caminhoArquivo; }

private:
  int v_CodigoEmpresa = 0;
  int v_idApuracaoIcms = 0;
  int v_Ano = 0;
  int v_Mes = 0;
  QString v_caminhoArquivo;
  korva::rtl::WrittenFile arquivo_;
};

extern QPointer<TF_ExportacaoDMA> F_ExportacaoDMA;
