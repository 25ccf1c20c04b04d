object Form_Unir_Tracks: TForm_Unir_Tracks
  Left = 0
  Top = 0
  Width = 330
  Height = 200
  Caption = 'Merge data'
  Color = clBtnFace
  object RadioSincronizado: TRadioButton
    Left = 10
    Top = 10
    Width = 310
    Height = 22
    Caption = 'Synchronised by the recordings'
  end
  object RadioInicio: TRadioButton
    Left = 10
    Top = 36
    Width = 310
    Height = 22
    Caption = 'Both starting together'
  end
  object RadioFinal: TRadioButton
    Left = 10
    Top = 62
    Width = 310
    Height = 22
    Caption = 'Both ending together'
  end
  object RadioTalCual: TRadioButton
    Left = 10
    Top = 88
    Width = 310
    Height = 22
    Caption = 'With the times as recorded'
  end
  object BotonOK: TButton
    Left = 160
    Top = 130
    Width = 75
    Height = 25
    Caption = 'OK'
    ModalResult = 1
  end
  object BotonCancel: TButton
    Left = 245
    Top = 130
    Width = 75
    Height = 25
    Caption = 'Cancel'
    ModalResult = 2
  end
end
