#pragma once
// Switches the controls of a container on or off, container by container: every control placed on
// it (and, first, the controls of each of those that holds controls itself) by its class:
//   - single-line text boxes (TEdit) and data-aware ones (TDBEdit): read-only when switched off;
//   - other edit boxes (memos, date and number edits, data-aware or not): enabled as the flag says;
//   - buttons, speed buttons, radio groups, check boxes (data-aware or not), data-aware lookup combo
//     boxes and the suite's grid (TcxGrid): enabled as the flag says;
//   - anything else (labels, panels, plain data grids ...) is left as it is.
class QWidget;

// The container: a window, panel, group box, page or any other control (a TControl gives its
// Widget()).
void HabilitaControles(QWidget* container, bool habilitar);
