object Form_Show_Frame: TForm_Show_Frame
  Left = 0
  Top = 0
  Width = 300
  Height = 450
  BorderStyle = bsSizeable
  Color = clBtnFace
  object PanelBots: TPanel
    Left = 0
    Top = 414
    Width = 300
    Height = 36
    Color = clBtnFace
    Visible = False
    object BotOk: TButton
      Left = 112
      Top = 5
      Width = 88
      Height = 26
      Anchors = [akRight, akBottom]
      Caption = '&OK'
      ModalResult = 1
    end
    object BotCancel: TButton
      Left = 206
      Top = 5
      Width = 88
      Height = 26
      Anchors = [akRight, akBottom]
      Caption = '&Cancel'
      ModalResult = 2
    end
  end
end
