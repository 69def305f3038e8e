// The import libraries' names are accepted; what they hold beyond the standard subset is unknown.
uses Windows, Messages, SysUtils, Classes, Forms, Controls, StdCtrls, Dialogs, DB, ADODB;
begin
  WriteLn('compiled');
  MessageBox(0, 'x', 'y', 0);
end.
// expect error: Unknown identifier: MessageBox (line 5:3)
