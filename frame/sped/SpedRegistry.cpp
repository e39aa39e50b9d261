#include "frame/sped/SpedRegistry.h"

#include "platform/core/Exceptions.h"

namespace korva::sped {

void SpedRegistry::Add(SpedRegisteredLayout layout) {
  if (Find(layout.Family, layout.Code))
    throw Exception(QStringLiteral("O leiaute %1 de %2 já está registrado.").arg(layout.Code, layout.Family));
  layouts_.push_back(std::move(layout));
}

const SpedRegisteredLayout* SpedRegistry::Find(const QString& family, const QString& code) const {
  for (const SpedRegisteredLayout& l : layouts_)
    if (l.Family == family && l.Code == code) return &l;
  return nullptr;
}

} // namespace korva::sped
