#include "fiscal/efd_icms_ipi/layouts_017_018/U_ExportacaoEFD316.h"

#include "fiscal/efd_icms_ipi/layouts_017_018/Layout018.h"

QPointer<TF_ExportacaoEFD316> F_ExportacaoEFD316;

TF_ExportacaoEFD316::TF_ExportacaoEFD316(QObject* AOwner, int CodigoEmpresa, int IdApuracao, int geraBloco1010,
                                         const QDate& dataInicial, const QDate& dataFinal,
                                         const QString& caminhoArquivo, const Variant& contaContabil)
    : TF_ExportacaoEFDBase(AOwner, QStringLiteral("F_ExportacaoEFD316"),
                           QStringLiteral("Escrituração Fiscal Digital - V. 3.1.6"), korva::efd::Layout018(),
                           CodigoEmpresa, IdApuracao, geraBloco1010, dataInicial, dataFinal, caminhoArquivo,
                           contaContabil) {}
