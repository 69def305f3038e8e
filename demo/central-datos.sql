-- The demo workspace's rows. @CENTRAL_DB@ and @VENTAS_DB@ stand for the paths of the two
-- database files; scripts/create-demo.sh fills them in (escaped for XML and SQL).

BEGIN;

INSERT INTO origen_dato (Id, vx_Estado, vx_Usuario_creacion, vx_Fecha_creacion, Nombre, Descripcion, Parametros) VALUES
 (1, 1, 1, '2026-01-05 09:00:00', 'Definiciones', 'Base central de definiciones',
  '<Parametros_conexion><Tipo_conexion>UNIDAC</Tipo_conexion><Tipo_base_datos>SQLITE</Tipo_base_datos><Cadena_conexion>Provider Name=SQLite;Direct=True;Database=@CENTRAL_DB@</Cadena_conexion><Prefijo_tablas></Prefijo_tablas></Parametros_conexion>'),
 (2, 1, 1, '2026-01-05 09:00:00', 'Aplicacion', 'Usuarios, grupos y permisos',
  '<Parametros_conexion><Tipo_conexion>UNIDAC</Tipo_conexion><Tipo_base_datos>SQLITE</Tipo_base_datos><Cadena_conexion>Provider Name=SQLite;Direct=True;Database=@CENTRAL_DB@</Cadena_conexion><Prefijo_tablas></Prefijo_tablas></Parametros_conexion>'),
 (4, 1, 1, '2026-01-05 09:00:00', 'Ventas', 'Datos de ejemplo: clientes, productos y ventas',
  '<Parametros_conexion><Tipo_conexion>UNIDAC</Tipo_conexion><Tipo_base_datos>SQLITE</Tipo_base_datos><Cadena_conexion>Provider Name=SQLite;Direct=True;Database=@VENTAS_DB@</Cadena_conexion><Prefijo_tablas></Prefijo_tablas></Parametros_conexion>');

-- Passwords: ADMIN "admin", DEMO "demo", VENTAS "ventas" (lower-case MD5 hex).
INSERT INTO usuario (Id, vx_Estado, vx_Usuario_creacion, vx_Fecha_creacion, Nombre, Usuario, Clave, Correo, Id_empleado_pivotal, Jerarquia, Activo) VALUES
 (1, 1, 1, '2026-01-05 09:00:00', 'Administrador', 'ADMIN', '21232f297a57a5a743894a0e4a801fc3', 'admin@demo.invalid', 0, '01', 1),
 (2, 1, 1, '2026-01-05 09:00:00', 'Usuario Demo', 'DEMO', 'fe01ce2a7fbac8fafaed7c982a04e229', 'demo@demo.invalid', 0, '0101', 1),
 (3, 1, 1, '2026-01-05 09:00:00', 'Vendedor Demo', 'VENTAS', '530b350d414da3378a15b3149b322908', 'ventas@demo.invalid', 0, '0102', 1);

INSERT INTO grupo (Id, vx_Estado, vx_Usuario_creacion, vx_Fecha_creacion, Nombre, Descripcion) VALUES
 (1, 1, 1, '2026-01-05 09:00:00', 'Administradores', 'Todas las definiciones'),
 (2, 1, 1, '2026-01-05 09:00:00', 'Ventas', 'Consultas de ventas');

INSERT INTO usuario_grupo (vx_Estado, vx_Usuario_creacion, vx_Fecha_creacion, Id_grupo, Id_usuario) VALUES
 (1, 1, '2026-01-05 09:00:00', 1, 1),
 (1, 1, '2026-01-05 09:00:00', 2, 1),
 (1, 1, '2026-01-05 09:00:00', 2, 2),
 (1, 1, '2026-01-05 09:00:00', 2, 3);

-- The registered tables. The definition tables keep the Ids by which a data set listing them
-- reaches their editor (3 data sources, 4 tables, 5 data sets, 6 forms, 9 cubes); the workspace's
-- own tables start at 101, clear of those.
INSERT INTO tabla (Id, vx_Estado, vx_Usuario_creacion, vx_Fecha_creacion, Nombre, Descripcion, Clave, Campo_descriptivo, Id_origen_dato) VALUES
 (3, 1, 1, '2026-01-05 09:00:00', 'origen_dato', 'Origenes de datos', 'Id', 'Nombre', 1),
 (4, 1, 1, '2026-01-05 09:00:00', 'tabla', 'Tablas', 'Id', 'Nombre', 1),
 (5, 1, 1, '2026-01-05 09:00:00', 'conjunto_dato', 'Conjuntos de datos', 'Id', 'Nombre', 1),
 (6, 1, 1, '2026-01-05 09:00:00', 'formulario', 'Formularios', 'Id', 'Nombre', 1),
 (9, 1, 1, '2026-01-05 09:00:00', 'cubo', 'Cubos', 'Id', 'Nombre', 1),
 (101, 1, 1, '2026-01-05 09:00:00', 'cliente', 'Clientes', 'Id', 'Nombre', 4),
 (102, 1, 1, '2026-01-05 09:00:00', 'producto', 'Productos', 'Id', 'Nombre', 4),
 (103, 1, 1, '2026-01-05 09:00:00', 'venta', 'Ventas', 'Id', 'Id', 4);

-- Data sets 1 to 9 are the administration lists of the ribbon's design tab; those of definitions
-- list their registered table, so that the design commands open its editor on the chosen row.
INSERT INTO conjunto_dato (Id, vx_Estado, vx_Usuario_creacion, vx_Fecha_creacion, Id_origen_dato, Id_tabla, Nombre, Descripcion, Sentencia_sql, Tipo, Cargar_inmediatamente, Grupo_acceso_rapido) VALUES
 (1, 1, 1, '2026-01-05 09:00:00', 2, 0, 'Usuarios', 'Usuarios', 'select Id, Nombre, Usuario, Correo, Activo from usuario where vx_Estado=1', 'SQL', 1, 'Administracion'),
 (2, 1, 1, '2026-01-05 09:00:00', 2, 0, 'Grupos', 'Grupos', 'select Id, Nombre, Descripcion from grupo where vx_Estado=1', 'SQL', 1, 'Administracion'),
 (3, 1, 1, '2026-01-05 09:00:00', 1, 3, 'Origenes de Datos', 'Origenes de datos', 'select Id, Nombre, Descripcion from origen_dato where vx_Estado=1', 'SQL', 1, 'Administracion'),
 (4, 1, 1, '2026-01-05 09:00:00', 1, 4, 'Tablas', 'Tablas', 'select Id, Nombre, Descripcion from tabla where vx_Estado=1', 'SQL', 1, 'Administracion'),
 (5, 1, 1, '2026-01-05 09:00:00', 1, 5, 'Conjuntos de Datos', 'Conjuntos de datos', 'select Id, Nombre, Descripcion from conjunto_dato where vx_Estado=1', 'SQL', 1, 'Administracion'),
 (6, 1, 1, '2026-01-05 09:00:00', 1, 6, 'Formularios', 'Formularios', 'select Id, Nombre, Descripcion from formulario where vx_Estado=1', 'SQL', 1, 'Administracion'),
 (7, 1, 1, '2026-01-05 09:00:00', 2, 0, 'Permisos', 'Permisos', 'select Id, Id_grupo, Tipo_objeto, Id_objeto, Codigo_funcionalidad, Habilitado from permiso where vx_Estado=1', 'SQL', 1, 'Administracion'),
 (9, 1, 1, '2026-01-05 09:00:00', 1, 9, 'Cubos', 'Cubos', 'select Id, Nombre, Descripcion from cubo where vx_Estado=1', 'SQL', 1, 'Administracion'),
 (11, 1, 1, '2026-01-05 09:00:00', 4, 103, 'Ventas por Cliente', 'Ventas con su cliente y producto',
  'select v.Id, v.Fecha, c.Nombre as Cliente, c.Region, p.Nombre as Producto, v.Cantidad, v.Monto from venta v join cliente c on c.Id=v.Id_cliente join producto p on p.Id=v.Id_producto where v.vx_Estado <> 0 order by v.Fecha', 'SQL', 1, 'Ventas'),
 (12, 1, 1, '2026-01-05 09:00:00', 4, 101, 'Clientes', 'Clientes', 'select Id, Nombre, Region, Ciudad, Fecha_alta from cliente where vx_Estado <> 0', 'SQL', 1, 'Ventas'),
 (13, 1, 1, '2026-01-05 09:00:00', 4, 102, 'Productos', 'Productos', 'select Id, Nombre, Categoria, Precio from producto where vx_Estado <> 0', 'SQL', 1, 'Ventas');

-- Form 1 stands for the permission editor.
INSERT INTO formulario (Id, vx_Estado, vx_Usuario_creacion, vx_Fecha_creacion, Id_tabla, Id_imagen, Nombre, Descripcion) VALUES
 (1, 1, 1, '2026-01-05 09:00:00', 0, 0, 'Permiso', 'Editor de permisos');

INSERT INTO cubo (Id, vx_Estado, vx_Usuario_creacion, vx_Fecha_creacion, Id_conjunto_dato, Nombre, Descripcion, Cargar_inmediatamente, Grupo_acceso_rapido) VALUES
 (1, 1, 1, '2026-01-05 09:00:00', 11, 'Ventas por Region', 'Montos por region y producto', 1, 'Ventas');

INSERT INTO pagina_web (Id, vx_Estado, vx_Usuario_creacion, vx_Fecha_creacion, Nombre, Descripcion, URL, Grupo_acceso_rapido) VALUES
 (1, 1, 1, '2026-01-05 09:00:00', 'Ayuda', 'Pagina de ayuda', 'http://127.0.0.1:8765/paginas/ayuda.html', 'Ayuda');

-- Functionalities: data set 1..10, cube 1..4, web page 1..2.
INSERT INTO permiso (vx_Estado, vx_Usuario_creacion, vx_Fecha_creacion, Id_grupo, Tipo_objeto, Id_objeto, Codigo_funcionalidad, Habilitado, Habilitado_Web)
 WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 10)
 SELECT 1, 1, '2026-01-05 09:00:00', 1, 6, d.Id, n.k, 1, 0 FROM conjunto_dato d, n
 UNION ALL SELECT 1, 1, '2026-01-05 09:00:00', 1, 1, 1, k, 1, 0 FROM n WHERE k <= 4
 UNION ALL SELECT 1, 1, '2026-01-05 09:00:00', 1, 12, 1, k, 1, 0 FROM n WHERE k <= 2
 UNION ALL SELECT 1, 1, '2026-01-05 09:00:00', 2, 6, d.Id, n.k, 1, 0 FROM conjunto_dato d, n WHERE d.Id >= 11 AND n.k IN (1, 2, 6, 7)
 UNION ALL SELECT 1, 1, '2026-01-05 09:00:00', 2, 1, 1, k, 1, 0 FROM n WHERE k IN (1, 2, 3)
 UNION ALL SELECT 1, 1, '2026-01-05 09:00:00', 2, 12, 1, k, 1, 0 FROM n WHERE k <= 2;

COMMIT;
