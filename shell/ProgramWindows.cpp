#include "shell/ProgramWindows.h"

TMainForm *MainForm = nullptr;
TMeiboView *MeiboView = nullptr;
TMeiboList *MeiboList = nullptr;
TMeiboSearch *MeiboSearch = nullptr;
TInputList *InputList = nullptr;
TRecvHisList *RecvHisList = nullptr;
TVersionInfo *VersionInfo = nullptr;
TTntNameDic *TntNameDic = nullptr;
