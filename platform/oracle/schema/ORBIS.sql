-- Schema ORBIS: what every module of the plant shares. Session parameters left by the host, the
-- configuration row, the session's keyed value list of IN-clauses, the companies each database user may
-- work with, the database's own settings and the user messages of database errors.
--
-- Stored code of this schema (C++ on the embedded engine, see OrbisDatabase.h):
--
-- PKG_ORBIS.SET_EMPRESA(codigo) / PKG_ORBIS.GET_EMPRESA
--   The current company of the session, kept in the package variable PKG_ORBIS.V_EMPRESA: null
--   until a SET_EMPRESA; numbers and numeric texts are accepted.
--
-- SET_NLS_PARAMETERS
--   Applies the settings NLS_NUMERIC_CHARACTERS (decimal character, then group separator),
--   NLS_DATE_FORMAT and NLS_DATE_LANGUAGE of CONFIGURACAO_BANCO to the session, so that texts the
--   workstations bind for numbers and dates convert and labels name days and months in the plant's
--   language. A new database takes the decimal separator of the machine that creates it (the
--   plant's workstations share one locale), the date format 'DD/MM/YYYY HH24:MI:SS', which also
--   reads "dd/mm/yyyy" alone, and the date language 'BRAZILIAN PORTUGUESE'. A missing setting
--   leaves the session's value.
--
-- PKG_ERRO.MENSAGEM_ERRO(texto)
--   The message a user sees for a raw error text. For the first "ORA-nnnnn: " of the text: the
--   MENSAGEM of TRADUCAO_ERRO for that code and the object named between parentheses in that
--   line (quotes removed), else for the code alone; without a row, the rest of that line (the text
--   without its code, so a RAISE_APPLICATION_ERROR text reads as written). A text without an ORA
--   code is returned trimmed; null or blank gives null.
--
-- SET ROLE ORBIS_USER IDENTIFIED BY senha
--   Checked against the setting SENHA_ROLE_ORBIS_USER of CONFIGURACAO_BANCO, which holds a salted
--   PBKDF2-SHA256 digest, never the password. As for Oracle roles the password is not case
--   sensitive. Other roles do not exist (ORA-01919); a wrong password gives ORA-01979. The
--   password of a new database is the setting ORBIS_ROLE_PASSWORD of the environment when set,
--   else the build setting ORBIS_DEFAULT_ROLE_PASSWORD.

-- Parameter rows the host writes before handing its session over; the module reads the "*BDE*"
-- rows in N_VALUE order and deletes them.
CREATE TABLE ORBIS.ORBIS_SESSION (
    NAME    VARCHAR2(100) NOT NULL,
    C_VALUE VARCHAR2(4000),
    N_VALUE NUMBER
);

-- The one configuration row (ID_CONFIG_ORBIS 1); any column is read by name.
CREATE TABLE ORBIS.CONFIG_ORBIS (
    ID_CONFIG_ORBIS    NUMBER(1) DEFAULT 1 NOT NULL PRIMARY KEY CHECK (ID_CONFIG_ORBIS = 1),
    UTILIZA_RENDIMENTO NUMBER(1) DEFAULT 0 NOT NULL
);

-- Values handed to a statement by reference: one row per value under a key chosen by the caller,
-- the value in exactly one of NUMERO, CARACTER or DATA. Each session sees only the rows it wrote
-- (two stations resolving orders at once must not read each other's lists), kept until deleted
-- or until the session ends.
CREATE GLOBAL TEMPORARY TABLE ORBIS.CLAUSULA_IN (
    CHAVE    NUMBER(10) NOT NULL,
    NUMERO   NUMBER,
    CARACTER VARCHAR2(4000),
    DATA     DATE
) ON COMMIT PRESERVE ROWS;
CREATE INDEX ORBIS.IX_CLAUSULA_IN_CHAVE ON ORBIS.CLAUSULA_IN (CHAVE);

-- Companies each database user may work with.
CREATE TABLE ORBIS.USUARIO_EMPRESA (
    USUARIO        VARCHAR2(30) NOT NULL,
    CODIGO_EMPRESA NUMBER(5) NOT NULL,
    PRIMARY KEY (USUARIO, CODIGO_EMPRESA)
);

-- The companies of the session's user (the trimmed USER).
CREATE VIEW ORBIS.EMPRESAS_PERMITIDAS AS
SELECT U.CODIGO_EMPRESA
  FROM ORBIS.USUARIO_EMPRESA U
 WHERE U.USUARIO = TRIM(USER);

-- Settings of the database itself, by name: NLS_NUMERIC_CHARACTERS, NLS_DATE_FORMAT,
-- NLS_DATE_LANGUAGE, SENHA_ROLE_ORBIS_USER. Kept apart from CONFIG_ORBIS, whose columns any
-- caller may read.
CREATE TABLE ORBIS.CONFIGURACAO_BANCO (
    NOME      VARCHAR2(60) NOT NULL PRIMARY KEY,
    VALOR     VARCHAR2(4000),
    DESCRICAO VARCHAR2(200)
);

-- User messages of database errors, by ORA code, optionally for one object (a constraint's table
-- and column as the error names it, for example ORBIS_PCP.LOTE_ENTRADA.ID_LOTE_ENTRADA).
CREATE TABLE ORBIS.TRADUCAO_ERRO (
    CODIGO_ERRO NUMBER(5) NOT NULL,
    OBJETO      VARCHAR2(200),
    MENSAGEM    VARCHAR2(2000) NOT NULL
);
CREATE UNIQUE INDEX ORBIS.UK_TRADUCAO_ERRO ON ORBIS.TRADUCAO_ERRO (CODIGO_ERRO, OBJETO);

INSERT INTO ORBIS.TRADUCAO_ERRO (CODIGO_ERRO, OBJETO, MENSAGEM)
VALUES (1, NULL, 'Registro já cadastrado. Verifique os dados informados.');
INSERT INTO ORBIS.TRADUCAO_ERRO (CODIGO_ERRO, OBJETO, MENSAGEM)
VALUES (1, 'ORBIS_PCP.LOTE_ENTRADA.ID_LOTE_ENTRADA', 'Lote de entrada já gravado para esta caixa.');
INSERT INTO ORBIS.TRADUCAO_ERRO (CODIGO_ERRO, OBJETO, MENSAGEM)
VALUES (1, 'ORBIS_PCP.PRE_ETIQUETA.ID_ALFA', 'Identificação alfanumérica de pré-etiqueta já utilizada.');
INSERT INTO ORBIS.TRADUCAO_ERRO (CODIGO_ERRO, OBJETO, MENSAGEM)
VALUES (54, NULL, 'Registro em uso por outra estação. Tente novamente.');
INSERT INTO ORBIS.TRADUCAO_ERRO (CODIGO_ERRO, OBJETO, MENSAGEM)
VALUES (942, NULL, 'Tabela ou visão não encontrada no banco de dados.');
INSERT INTO ORBIS.TRADUCAO_ERRO (CODIGO_ERRO, OBJETO, MENSAGEM)
VALUES (1400, NULL, 'Campo obrigatório não informado.');
INSERT INTO ORBIS.TRADUCAO_ERRO (CODIGO_ERRO, OBJETO, MENSAGEM)
VALUES (1722, NULL, 'Número inválido.');
INSERT INTO ORBIS.TRADUCAO_ERRO (CODIGO_ERRO, OBJETO, MENSAGEM)
VALUES (1979, NULL, 'Senha de acesso ao banco de dados inválida.');
INSERT INTO ORBIS.TRADUCAO_ERRO (CODIGO_ERRO, OBJETO, MENSAGEM)
VALUES (2289, NULL, 'Sequência não cadastrada no banco de dados.');
INSERT INTO ORBIS.TRADUCAO_ERRO (CODIGO_ERRO, OBJETO, MENSAGEM)
VALUES (2291, NULL, 'Registro relacionado não encontrado. Verifique o código informado.');
INSERT INTO ORBIS.TRADUCAO_ERRO (CODIGO_ERRO, OBJETO, MENSAGEM)
VALUES (2292, NULL, 'Registro não pode ser excluído: existem registros que dependem dele.');
