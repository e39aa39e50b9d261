#include "frame/GravaLinhaQuery.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/TextFile.h"

namespace {

constexpr char16_t kFimDeLinha[] = u"#FIM#";

QStringView semBrancos(QStringView s) {
  qsizetype b = 0, e = s.size();
  while (b < e && s[b].unicode() <= u' ') ++b;
  while (e > b && s[e - 1].unicode() <= u' ') --e;
  return s.sliced(b, e - b);
}

} // namespace

void GravaLinhaQuery(TDataSet* query, int quantidadeCampos, const QString& separador, TTextFile& arquivo,
                     int modo) {
  const bool aparar = (modo == 1 || modo == 9) && !semBrancos(separador).isEmpty();
  if (modo == 1) arquivo.Write(separador);
  if (quantidadeCampos > 0) {
    for (int i = 0; i < quantidadeCampos; ++i) {
      const QString texto = query->Fields(i)->AsString();
      arquivo.Write(aparar ? semBrancos(texto) : QStringView(texto));
      if (modo != 0 || i + 1 < quantidadeCampos) arquivo.Write(separador);
    }
  } else {
    for (int i = 0;; ++i) {
      const QString texto = query->Fields(i)->AsString();
      if (texto == QStringView(kFimDeLinha)) break;
      arquivo.Write(aparar ? semBrancos(texto) : QStringView(texto));
      arquivo.Write(separador);
    }
  }
  arquivo.WriteLn();
}
