// Inside `with`, a member of the with-value wins over a standard routine of the same name;
// names the value lacks keep their usual meaning.
var
  L: TStringList;
  V: Variant;
  s: string;
  i: Integer;

procedure Quitar(Lista: Variant);
begin
  with Lista do
    Delete(0);                // the list's own Delete, found when running
end;

begin
  L := TStringList.Create;
  L.Add('a');
  L.Add('b');
  L.Add('c');
  with L do
  begin
    Delete(1);                // TStringList.Delete(Index), not Delete(S, Index, Count)
    Insert(0, 'z');           // TStringList.Insert(Index, S)
    s := '';
    for i := 0 to Count - 1 do
      s := s + L[i];
    WriteLn(s);               // expect: zac
    WriteLn(Copy(Text, 1, 1), Length(s), UpperCase(s));  // expect: z3ZAC
  end;
  V := L;
  Quitar(V);
  WriteLn(L.CommaText);       // expect: a,c
  with V do
  begin
    s := Copy('xyz', 2, 2);   // the list has no Copy or Length: the text routines run
    WriteLn(s, Length(s), ' ', Count);   // expect: yz2 2
  end;
  L.Free;
end.
