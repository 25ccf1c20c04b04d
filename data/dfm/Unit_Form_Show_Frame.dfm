object Form_Show_Frame: TForm_Show_Frame
  Left = 0
  Top = 0
  Width = 300
  Height = 450
  BorderStyle = bsSizeable
end
