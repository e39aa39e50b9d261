#pragma once
// The inventory editor values and tool bar of the writer windows of layouts "013" to "010".
#include <QStringList>

#include "fiscal/efd_icms_ipi/engine/EditorInventarioEFD.h"

namespace korva::efd::leiautes010a013 {
// 013: the stock of the window's company alone, every warehouse kept apart with its code, ownership
// and participant, the grid without the stock's kind and third party, hand editing locked from the
// company's block-K start on.
OpcoesEditorInventario EditorInventario013();
// 012 and 011: 013's, with the warehouses of an item summed into one row and only the item's columns
// stored.
OpcoesEditorInventario EditorInventario011e012();
// 010: 011's, locked while the apuração generates block K, the data base always the period's last day
// when block H is ticked, and leaving it applies nothing again.
OpcoesEditorInventario EditorInventario010();
// The tool bar of 013 to 011: the divider after B_Sair (010 keeps the base's, the divider before it).
QStringList BarraDivisorAposSair();
} // namespace korva::efd::leiautes010a013
