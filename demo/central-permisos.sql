-- The permission table as a registered table: the "Permisos" data set (Id 7) opens its rows in
-- form 1, which the main window shows as the permission editor.

BEGIN;

INSERT INTO tabla (Id, vx_Estado, vx_Usuario_creacion, vx_Fecha_creacion, Nombre, Descripcion, Clave, Campo_descriptivo, Id_origen_dato) VALUES
 (104, 1, 1, '2026-01-05 09:00:00', 'permiso', 'Permisos', 'Id', 'Id', 2);

UPDATE conjunto_dato SET Id_tabla = 104, Lista_formularios = '1' WHERE Id = 7;
UPDATE formulario SET Id_tabla = 104 WHERE Id = 1;

-- Administrators may open form 1.
INSERT INTO permiso (vx_Estado, vx_Usuario_creacion, vx_Fecha_creacion, Id_grupo, Tipo_objeto, Id_objeto, Codigo_funcionalidad, Habilitado, Habilitado_Web) VALUES
 (1, 1, '2026-01-05 09:00:00', 1, 11, 1, 1, 1, 0);

COMMIT;
