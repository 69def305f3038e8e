// Inside a with on a value known only when running, a procedure named alone is still a
// handler value, and a variable holding one is still callable.
var
  V: Variant;
  h: Variant;

procedure Saludar(Quien: string);
begin
  WriteLn('hola ', Quien);
end;

begin
  V := TStringList.Create;
  with V do
  begin
    h := Saludar;
    h('mundo');               // expect: hola mundo
    Add('x');
    WriteLn(Count);           // expect: 1
  end;
  V.Free;
end.
