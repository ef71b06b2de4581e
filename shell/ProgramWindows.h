// The program-wide window variables. Each window sets its variable when it is created and clears it
// when it closes; nothing else keeps pointers to windows. Callers test for nullptr before use.
#pragma once

class TMainForm;
class TSplashForm;
class TStealthForm;
class TInputPassword;
class TEnvironment;
class TMeiboView;
class TMeiboList;
class TMeiboSearch;
class TInputList;
class TSetDishMenu;
class TRecvHisList;
class TVersionInfo;
class TGetRecvHis;
class TFileImport;
class TFileExport;
class TLayoutForm;
class TLabelForm;
class TListPrint;
class TListPrintPreview;
class TTntNameDic;
class TDicSearch;

extern TMainForm *MainForm;
extern TSplashForm *SplashForm;
extern TStealthForm *StealthForm;
extern TInputPassword *InputPassword;
extern TEnvironment *Environment;
extern TMeiboView *MeiboView;
extern TMeiboList *MeiboList;
extern TMeiboSearch *MeiboSearch;
extern TInputList *InputList;
extern TSetDishMenu *SetDishMenu;
extern TRecvHisList *RecvHisList;
extern TVersionInfo *VersionInfo;
extern TGetRecvHis *GetRecvHis;
extern TFileImport *FileImport;
extern TFileExport *FileExport;
extern TLayoutForm *LayoutForm;
extern TLabelForm *LabelForm;
extern TListPrint *ListPrint;
extern TListPrintPreview *ListPrintPreview;
extern TTntNameDic *TntNameDic;
extern TDicSearch *DicSearch;
