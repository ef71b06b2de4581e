/*
 * Defines the program-wide window pointers declared in ProgramWindows.h.
 */
#include "shell/ProgramWindows.h"

// Each pointer starts as nullptr, so a test against nullptr is valid before any window has opened.
TMainForm *MainForm = nullptr;
TSplashForm *SplashForm = nullptr;
TStealthForm *StealthForm = nullptr;
TInputPassword *InputPassword = nullptr;
TEnvironment *Environment = nullptr;
TMeiboView *MeiboView = nullptr;
TMeiboList *MeiboList = nullptr;
TMeiboSearch *MeiboSearch = nullptr;
TInputList *InputList = nullptr;
TSetDishMenu *SetDishMenu = nullptr;
TRecvHisList *RecvHisList = nullptr;
TVersionInfo *VersionInfo = nullptr;
TGetRecvHis *GetRecvHis = nullptr;
TFileImport *FileImport = nullptr;
TFileExport *FileExport = nullptr;
TLayoutForm *LayoutForm = nullptr;
TLabelForm *LabelForm = nullptr;
TListPrint *ListPrint = nullptr;
TListPrintPreview *ListPrintPreview = nullptr;
TTntNameDic *TntNameDic = nullptr;
TDicSearch *DicSearch = nullptr;
