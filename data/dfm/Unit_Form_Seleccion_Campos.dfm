object Form_Seleccion_Campos: TForm_Seleccion_Campos
  Left = 0
  Top = 0
  Caption = 'Fields'
  ClientHeight = 344
  ClientWidth = 440
  Color = clBtnFace
  OnActivate = FormActivate
  OnCreate = FormCreate
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 440
    Height = 300
    Anchors = [akLeft, akTop, akRight, akBottom]
    inline Frame_Seleccion_Campos1: TFrame_Seleccion_Campos
      Left = 0
      Top = 0
      Width = 440
      Height = 300
      Align = alClient
    end
  end
  object BotOk: TButton
    Left = 264
    Top = 310
    Width = 84
    Height = 26
    Anchors = [akRight, akBottom]
    Caption = '&OK'
    OnClick = BotOkClick
  end
  object BotCancel: TButton
    Left = 352
    Top = 310
    Width = 84
    Height = 26
    Anchors = [akRight, akBottom]
    Caption = '&Cancel'
    ModalResult = 2
  end
end
