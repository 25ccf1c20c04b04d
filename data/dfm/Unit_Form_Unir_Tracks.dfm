object Form_Unir_Tracks: TForm_Unir_Tracks
  Left = 0
  Top = 0
  Width = 360
  Height = 230
  Caption = 'Import Barogram'
  Color = clBtnFace
  object LabelDescripcion: TLabel
    Left = 10
    Top = 8
    Width = 340
    Height = 36
    Caption = ''
  end
  object BotonUnirSincronizado: TButton
    Left = 10
    Top = 50
    Width = 340
    Height = 26
    Caption = 'Synchronised by the recordings'
    OnClick = BotonUnirSincronizadoClick
  end
  object BotonUnirInicio: TButton
    Left = 10
    Top = 80
    Width = 340
    Height = 26
    Caption = 'Both starting together'
    OnClick = BotonUnirInicioClick
  end
  object BotonUnirFinal: TButton
    Left = 10
    Top = 110
    Width = 340
    Height = 26
    Caption = 'Both ending together'
    OnClick = BotonUnirFinalClick
  end
  object BotonUnirTalCual: TButton
    Left = 10
    Top = 140
    Width = 340
    Height = 26
    Caption = 'With the times as recorded'
    OnClick = BotonUnirTalCualClick
  end
  object BotCancel: TButton
    Left = 266
    Top = 180
    Width = 84
    Height = 26
    Caption = 'Cancel'
    ModalResult = 2
  end
end
