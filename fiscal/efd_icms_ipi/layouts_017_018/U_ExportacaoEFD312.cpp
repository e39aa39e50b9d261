#include "fiscal/efd_icms_ipi/layouts_017_018/U_ExportacaoEFD312.h"

#include "fiscal/efd_icms_ipi/layouts_017_018/Layout017.h"

QPointer<TF_ExportacaoEFD312> F_ExportacaoEFD312;

TF_ExportacaoEFD312::TF_ExportacaoEFD312(QObject* AOwner, int CodigoEmpresa, int IdApuracao, int geraBloco1010,
                                         const QDate& dataInicial, const QDate& dataFinal,
                                         const QString& caminhoArquivo, const Variant& contaContabil)
    : TF_ExportacaoEFDBase(AOwner, QStringLiteral("F_ExportacaoEFD312"),
                           QStringLiteral("Escrituração Fiscal Digital - V. 3.1.2"), korva::efd::Layout017(),
                           CodigoEmpresa, IdApuracao, geraBloco1010, dataInicial, dataFinal, caminhoArquivo,
                           contaContabil) {}
