var h: TNotifyEvent;
    v: Variant;

procedure Saludar(Sender: TObject);
begin
  WriteLn('hola ', Sender);
end;

begin
  h := Saludar;
  if Assigned(h) then h('uno');      // expect: hola uno
  h := @Saludar;
  h('dos');                          // expect: hola dos
  v := 3;
  v(1);
end.
// expect error: v does not hold a routine (line 15:3)
