object Form_Proyectar_Waypoint: TForm_Proyectar_Waypoint
  Left = 0
  Top = 0
  Caption = 'New waypoint by bearing and distance'
  ClientHeight = 150
  ClientWidth = 340
  Color = clBtnFace
  object Label3: TLabel
    Left = 8
    Top = 100
    Width = 200
    Height = 16
  end
  object LabelRumbo: TLabel
    Left = 8
    Top = 12
    Width = 120
    Height = 16
    Caption = 'Bearing'
  end
  object EditRumbo: TEdit
    Left = 140
    Top = 8
    Width = 150
    Height = 22
    OnChange = EditDistanciaChange
  end
  object LabelGrados: TLabel
    Left = 296
    Top = 12
    Width = 40
    Height = 16
    Caption = 'deg'
  end
  object LabelDistancia: TLabel
    Left = 8
    Top = 44
    Width = 120
    Height = 16
    Caption = 'Length'
  end
  object EditDistancia: TEdit
    Left = 140
    Top = 40
    Width = 150
    Height = 22
    OnChange = EditDistanciaChange
  end
  object LabelUnitDist: TLabel
    Left = 296
    Top = 44
    Width = 40
    Height = 16
    Caption = 'm'
  end
  object LabelNombre: TLabel
    Left = 8
    Top = 76
    Width = 120
    Height = 16
    Caption = 'Name'
  end
  object EditNombre: TEdit
    Left = 140
    Top = 72
    Width = 150
    Height = 22
  end
  object BotOk: TButton
    Left = 158
    Top = 116
    Width = 84
    Height = 26
    Anchors = [akRight, akBottom]
    Caption = '&OK'
    OnClick = BotOkClick
  end
  object BotCancel: TButton
    Left = 248
    Top = 116
    Width = 84
    Height = 26
    Anchors = [akRight, akBottom]
    Caption = '&Cancel'
    OnClick = BotCancelClick
  end
end
