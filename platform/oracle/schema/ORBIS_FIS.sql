-- Schema ORBIS_FIS: companies and accounting.
--
-- Stored code of this schema (C++ on the embedded engine, see OrbisDatabase.h):
--
-- PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA
--   An accounting posting that fails records what went wrong in LOG_INCONSISTENCIA_CONTABIL, under
--   the database user, before it raises its "CTB_ONLINE" error. This procedure replaces the
--   user's rows of INCONSISTENCIA_CONTABILIZACAO with the user's logged inconsistencies, which
--   the inconsistency report then lists.
-- PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA
--   Clears the user's logged inconsistencies once they have been reported, so that the next
--   failed posting reports only its own. (The module deletes INCONSISTENCIA_CONTABILIZACAO itself.)

CREATE TABLE ORBIS_FIS.EMPRESA (
    CODIGO_EMPRESA NUMBER(5) NOT NULL PRIMARY KEY,
    RAZAO_SOCIAL   VARCHAR2(100) NOT NULL,
    NOME_FANTASIA  VARCHAR2(60),
    CNPJ           VARCHAR2(18),
    -- Inspection-service (SIF) registration printed on labels.
    SIF            VARCHAR2(10),
    -- Company logo printed on report headers: a bitmap (BMP) image.
    LOGOTIPO       BLOB
);

-- Inconsistencies of failed accounting postings as the posting logged them.
CREATE TABLE ORBIS_FIS.LOG_INCONSISTENCIA_CONTABIL (
    USUARIO        VARCHAR2(30) DEFAULT USER NOT NULL,
    DATA_REGISTRO  DATE DEFAULT SYSDATE NOT NULL,
    CODIGO_EMPRESA NUMBER(5),
    DATA           DATE,
    CHAVE          NUMBER(15),
    ESPECIE        VARCHAR2(40),
    DOCUMENTO      VARCHAR2(40),
    DESCRICAO_ERRO VARCHAR2(4000)
);
CREATE INDEX ORBIS_FIS.IX_LOG_INCONSISTENCIA_USUARIO ON ORBIS_FIS.LOG_INCONSISTENCIA_CONTABIL (USUARIO);

-- What the inconsistency report of a failed posting shows.
CREATE TABLE ORBIS_FIS.INCONSISTENCIA_CONTABILIZACAO (
    CODIGO_EMPRESA NUMBER(5),
    DATA           DATE,
    CHAVE          NUMBER(15),
    ESPECIE        VARCHAR2(40),
    DOCUMENTO      VARCHAR2(40),
    DESCRICAO_ERRO VARCHAR2(4000),
    USUARIO        VARCHAR2(30)
);
