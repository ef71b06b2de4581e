// The program-wide window variables. Each window sets its variable when it is created and clears it
// when it closes; nothing else keeps pointers to windows. Callers test for nullptr before use.
#pragma once

class TMainForm;
class TMeiboView;
class TMeiboList;
class TMeiboSearch;
class TInputList;
class TRecvHisList;
class TVersionInfo;
class TTntNameDic;

extern TMainForm *MainForm;
extern TMeiboView *MeiboView;
extern TMeiboList *MeiboList;
extern TMeiboSearch *MeiboSearch;
extern TInputList *InputList;
extern TRecvHisList *RecvHisList;
extern TVersionInfo *VersionInfo;
extern TTntNameDic *TntNameDic;
