#include "ui/main/FrmMain.h"

namespace quantix {

void TFrmMain::SpeedButton1Click() {}
void TFrmMain::SpeedButton2Click() {}
void TFrmMain::SpeedButton3Click() {}
void TFrmMain::SpeedButton4Click() {}
void TFrmMain::SpeedButton5Click() {}
void TFrmMain::DefaultUnitClick() {}
void TFrmMain::SpeedButton8Click() {}
void TFrmMain::HideUnit1Click() {}
void TFrmMain::HideUnit2Click() {}
void TFrmMain::SpeedButton9Click() {}
void TFrmMain::ShowUnits1Click() {}
void TFrmMain::SpeedButton10Click() {}
void TFrmMain::SpeedButton6Click() {}
void TFrmMain::AddUnit1Click() {}
void TFrmMain::DeleteUnit1Click() {}
void TFrmMain::AddCategory1Click() {}
void TFrmMain::DeleteCategory1Click() {}

} // namespace quantix
